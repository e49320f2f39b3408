// The demo's entry: start-up, the three scenes in their fixed order, and the way out.
#pragma once

// Never returns: every end goes through quit_demo() or the loader's failure exit.
[[noreturn]] void demo_main();
