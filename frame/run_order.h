// The demo's entry: start-up, the three scenes in their fixed order, and the way out.
#pragma once

// Gives every record of the demo (the fades' and the scenes') the start value it is defined
// with. demo_main begins with it, so that a run starts alike however many ran before it in the
// same process; a test of a single routine calls it first.
void start_records();

// Never returns: every end goes through quit_demo() or the loader's failure exit.
[[noreturn]] void demo_main();
