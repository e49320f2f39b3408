#include "tools/art/opening_finale/finale_upper_art.h"

#include "tools/art/common/dither.h"
#include "tools/art/opening_finale/finale_colours.h"
#include "tools/art/opening_finale/night_city.h"

namespace art {

IndexedPicture render_finale_upper(const ArtPalette& palette) {
  const CityRender city = render_night_city();
  std::vector<uint8_t> regions(city.layers.size());
  for (size_t i = 0; i < regions.size(); ++i) {
    regions[i] = static_cast<uint8_t>(city.layers[i]);
  }
  MapOptions options;
  // Plain nearest colours: the sky's ramp falls into even bands and the moon's halo into clean
  // rings instead of a grain of specks.
  options.dither = Dither::none;
  IndexedPicture picture(finale_upper_width, finale_upper_rows);
  picture.pixels = map_regions(
      city.image, regions,
      {finale_sky_colours(), finale_wall_colours(), finale_light_colours(), finale_moon_colours()},
      palette, options);
  // The ball letters leave colour 0 wherever they pass: the sky there is that black already, so
  // no dithered speck of the glow below is wiped into a hole.
  for (int row = 0; row < finale_upper_rows; ++row) {
    for (int x = 0; x < finale_upper_width; ++x) {
      if (in_ball_band(x, row) &&
          city.layers[static_cast<size_t>(row) * finale_upper_width + x] == CityLayer::sky) {
        picture.at(x, row) = 0;
      }
    }
  }
  return picture;
}

}  // namespace art
