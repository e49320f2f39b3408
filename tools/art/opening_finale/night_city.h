// The finale's scene: a city on the water under a night sky with a moon. The upper picture is the
// skyline, the lower one the water that mirrors it; both come from this one full-colour render so
// that the reflection matches what stands above it.
//
// The ball letters scroll across rows 40-57 of the upper picture, columns 47-287, and write colour
// 0 into every background pixel they pass. So the band is the black face of a marquee sign slung
// between the two end towers: its steel frame and bulbs run just above and below the letters' rows,
// the sky's ramp darkens down to it from above, the city's glow rises from below, and the stars and
// the moon's halo stay above it. A letter appears whole at the band's right end
// and is left standing at its left end: a tall tower stands over each end, so the letters come out
// from behind one and go behind the other, and nothing rises into the open band between them.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/art/common/colour.h"

namespace art {

constexpr int city_width = 320, city_rows = 100;  // the upper picture; row 99 meets the water
constexpr double moon_x = 22.0;                   // the moon's centre column, over the water too

// The rows and columns the ball letters sweep (their first frames clear rows 40-57 with blanks).
constexpr int ball_band_top = 40, ball_band_bottom = 57;
constexpr int ball_band_left = 47, ball_band_right = 287;

// The last row a letter's balls fill, and the columns the two end towers must hide: a letter is
// drawn whole at columns 271-285 when it enters and is left at columns 47-61 when its slot moves
// on.
constexpr int letter_bottom = ball_band_top + 14;
constexpr int left_cover_right = 62, right_cover_left = 271;

// The quay along the waterline in front of the whole city: its top edge, and the row of the
// street lamps on their posts above it, one every lamp_spacing columns from lamp_first.
constexpr int quay_top = 95, lamp_row = 89;
constexpr int lamp_first = 9, lamp_spacing = 23;

// How many columns column x lies to the right of its nearest street lamp (negative: to the left).
constexpr int from_nearest_lamp(int x) {
  return (x - lamp_first + lamp_spacing * 4 + lamp_spacing / 2) % lamp_spacing - lamp_spacing / 2;
}

// The first row of the city's glow on the sky; above it, in the band, the sky is black.
constexpr int glow_top = ball_band_bottom + 1;

enum class CityLayer : uint8_t {
  sky,    // the night sky, moon and stars: the ball letters show through it
  wall,   // the buildings' walls and roofs
  light,  // lit windows and beacons
  moon,   // the moon's disc, part of the sky: shaded in its own pale ramp, not speckled
};

struct CityRender {
  RgbImage image{city_width, city_rows};
  std::vector<CityLayer> layers = std::vector<CityLayer>(city_width * city_rows, CityLayer::sky);
};

CityRender render_night_city();

// The sky alone at (x, row) of the upper picture, for the water to mirror where the skyline is low.
Rgb night_sky(double x, double row);

// Whether the ball letters sweep (x, row) of the upper picture.
inline bool in_ball_band(int x, int row) {
  return row >= ball_band_top && row <= ball_band_bottom && x >= ball_band_left &&
         x <= ball_band_right;
}

}  // namespace art
