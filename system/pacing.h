// Frame pacing: the demo has no timer, every duration is a count of vertical retraces (70.086 a
// second in mode 13h).
#pragma once

// Returns at the start of the next vertical retrace.
void wait_retrace();
