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
  const std::vector<IndexSet> sets = {finale_sky_colours(), finale_wall_colours(),
                                      finale_light_colours(), finale_moon_colours()};
  // The buildings and their lights in plain nearest colours, crisp edges and no grain; the sky
  // and the moon's halo ordered-dithered between their ramps' neighbours, so that the dark
  // gradient falls into no steps or rings.
  MapOptions crisp;
  crisp.dither = Dither::none;
  MapOptions smooth;
  smooth.dither = Dither::ordered;
  smooth.ordered_spread = 3.0f;
  const std::vector<uint8_t> shapes = map_regions(city.image, regions, sets, palette, crisp);
  const std::vector<uint8_t> air = map_regions(city.image, regions, sets, palette, smooth);
  IndexedPicture picture(finale_upper_width, finale_upper_rows);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const auto layer = static_cast<CityLayer>(city.layers[i]);
    picture.pixels[i] = layer == CityLayer::sky || layer == CityLayer::moon ? air[i] : shapes[i];
  }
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
