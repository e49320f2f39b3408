// The finale's scene: a city on the water under a night sky with a moon. The upper picture is the
// skyline, the lower one the water that mirrors it; both come from this one full-colour render so
// that the reflection matches what stands above it.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/art/common/colour.h"

namespace art {

constexpr int city_width = 320, city_rows = 100;  // the upper picture; row 99 meets the water
constexpr double moon_x = 44.0;                   // the moon's centre column, over the water too

enum class CityLayer : uint8_t {
  sky,    // the night sky, moon and stars: the ball letters show through it
  wall,   // the buildings' walls and roofs
  light,  // lit windows and beacons
};

struct CityRender {
  RgbImage image{city_width, city_rows};
  std::vector<CityLayer> layers = std::vector<CityLayer>(city_width * city_rows, CityLayer::sky);
};

CityRender render_night_city();

// The sky alone at (x, row) of the upper picture, for the water to mirror where the skyline is low.
Rgb night_sky(double x, double row);

}  // namespace art
