// The names of the run order's states as its trace gives them, in the order a run enters them.
// Front ends name a state only through these.
#pragma once

namespace frontend::state {

constexpr const char* loading = "loading";
constexpr const char* stage_a = "stage-a";
constexpr const char* stage_b = "stage-b";
constexpr const char* curtain_erase = "curtain-erase";
constexpr const char* television = "television";
constexpr const char* television_fade = "television-fade";
constexpr const char* writer = "writer";
constexpr const char* slide_in = "slide-in";
constexpr const char* ball_scroller = "ball-scroller";
constexpr const char* final_fade = "final-fade";
constexpr const char* quit = "quit";

}  // namespace frontend::state
