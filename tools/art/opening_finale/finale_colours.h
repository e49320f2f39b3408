// The finale palette's colour sets shared by its two pictures.
#pragma once

#include "tools/art/common/colour_sets.h"

namespace art {

// The sky: background colours only (the ball font's own 6, 8-12 and 31 left to the balls).
inline IndexSet finale_sky_colours() {
  return join({{0},
               ramp(1, 5),
               ramp(7, 7),
               ramp(128, 154),
               ramp(191, 206),
               ramp(223, 238),
               ramp(248, 250)});
}
// The moon's disc: the sea ramp's light end up to white, background colours all, one cool hue so
// that it shades smoothly instead of speckling between lilac, cyan and warm white.
inline IndexSet finale_moon_colours() {
  return join({ramp(229, 238), ramp(250, 250)});
}
// Walls: the finale's own night ramp and the base's greys and blues, all foreground colours, and
// the browns for the quay's stones where the street lamps warm them.
inline IndexSet finale_wall_colours() {
  return join({ramp(13, 23), ramp(74, 89), ramp(90, 105), ramp(118, 127)});
}
// Lit windows and beacons: amber, gold, pale highlights, fire and the blues' light end.
inline IndexSet finale_light_colours() {
  return join({ramp(24, 30), ramp(32, 46), ramp(47, 58), ramp(63, 71), ramp(96, 105)});
}

// Lamplight on the water: the warm lights' colours, the browns and the darkest walls to fade into.
inline IndexSet finale_warm_light_colours() {
  return join(
      {ramp(24, 30), ramp(32, 46), ramp(47, 58), ramp(63, 71), ramp(118, 127), ramp(13, 17)});
}

}  // namespace art
