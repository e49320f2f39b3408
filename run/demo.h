// The demo's entry, and every call a host may make into it: the programs (window, recorder, page,
// benchmarks), the platforms and the tests include this header and nothing else of the core's
// inside to run it. The run order, its start-up, the three scenes and the way out are behind it.
#pragma once

// Gives every record of the demo (the fades' and the scenes') the start value it is defined
// with. demo_main begins with it, so that a run starts alike however many ran before it in the
// same process; a test of a single routine calls it first.
void start_records();

// Never returns: every end goes through quit_demo() or the loader's failure exit.
[[noreturn]] void demo_main();

// The way out, as the run's end and every Escape that quits take it: keyboard restored, text
// mode, the farewell text, the end of the program. A host whose user closes it ends the run so.
// (system/way_out.cpp)
[[noreturn]] void quit_demo();

// Runs on every keyboard interrupt, from the platform's interrupt entry: Escape pressed goes on
// to the BIOS, anything else is dropped. (system/keyboard_guard.cpp)
void key_filter();
