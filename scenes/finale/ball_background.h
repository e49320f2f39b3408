// The colours the ball letters pass in front of: everything below 13 as a signed byte (0-12 and
// 128-255), and 31. Every other colour of the finale's pictures hides the letters.
#pragma once

#include "video/blitters.h"

extern const BackgroundTable ball_background;
