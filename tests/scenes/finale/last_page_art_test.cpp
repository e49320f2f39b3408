// The finale's colours of light: the writer's last page as the finale palette lights it, against
// the city the slide-ins bring in between its rows (the page must look lit by the same lamps as
// the city's windows, or the combed frames of the slide-in read as an orange page fighting a blue
// city), and the ball letters' orange kept to the letters round their sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/fonts.h"
#include "content/palettes.h"
#include "tests/support/program_run.h"

namespace {

struct Hue {
  double degrees;     // 0 red, 60 yellow, 120 green, ...
  double saturation;  // 0 grey .. 1 pure
  double value;       // 0 black .. 1 the brightest channel at full
};

Hue hue_of(const Colour& c) {
  const double r = c.red / 63.0, g = c.green / 63.0, b = c.blue / 63.0;
  const double high = std::max({r, g, b}), low = std::min({r, g, b});
  Hue hue{0.0, high > 0 ? (high - low) / high : 0.0, high};
  if (high == low) {
    return hue;
  }
  if (high == r) {
    hue.degrees = 60.0 * (g - b) / (high - low);
  } else if (high == g) {
    hue.degrees = 60.0 * (2.0 + (b - r) / (high - low));
  } else {
    hue.degrees = 60.0 * (4.0 + (r - g) / (high - low));
  }
  if (hue.degrees < 0) {
    hue.degrees += 360.0;
  }
  return hue;
}

// A colour of light rather than of a wall or the sky: saturated, not dark, and warm.
bool is_warm_light(const Colour& c) {
  const Hue hue = hue_of(c);
  return hue.saturation >= 0.5 && hue.value >= 0.3 && hue.degrees < 90.0;
}

// Every colour of the writer font that is a colour of light, in the finale palette, lies in the
// hues the city's own lights take: from the 2nd to the 98th hundredth of the warm light pixels of
// both finale pictures, so that a stray ember of red among thousands of gold windows does not
// widen the span. The pale highlights, near white, are no hue's.
TEST(LastPageArt, TheLettersAreLitWithTheCitysOwnLight) {
  std::vector<double> city;
  for (const char* file : {"velmarin.010", "velmarin.011"}) {
    const std::string picture =
        program_run::read_file(std::string(VELMARIN_RUNTIME_DIR) + "/" + file);
    ASSERT_FALSE(picture.empty()) << file;
    for (const char pixel : picture) {
      const Colour& c = finale_palette.colours[static_cast<uint8_t>(pixel)];
      if (is_warm_light(c)) {
        city.push_back(hue_of(c).degrees);
      }
    }
  }
  ASSERT_GE(city.size(), 500u) << "the city shows too few lit windows to measure its light";
  std::sort(city.begin(), city.end());
  const double reddest = city[city.size() * 2 / 100];
  const double yellowest = city[city.size() * 98 / 100];

  std::set<uint8_t> letter_colours;
  for (char c = 'A'; c <= 'Z'; ++c) {
    const Glyph& glyph = *writer_font.glyphs[static_cast<uint8_t>(c)];
    for (int i = 0; i < glyph.width * glyph.rows; ++i) {
      letter_colours.insert(glyph.pixels[i]);
    }
  }
  int lights = 0;
  for (const uint8_t colour : letter_colours) {
    const Colour& c = finale_palette.colours[colour];
    const Hue hue = hue_of(c);
    if (hue.saturation < 0.5) {
      continue;  // black, or a highlight near white
    }
    ++lights;
    EXPECT_GE(hue.degrees, reddest - 1e-9)
        << "colour " << int{colour} << " (" << int{c.red} << ", " << int{c.green} << ", "
        << int{c.blue} << ") is redder than the city's lights, which run " << reddest << "-"
        << yellowest << " degrees";
    EXPECT_LE(hue.degrees, yellowest + 1e-9)
        << "colour " << int{colour} << " (" << int{c.red} << ", " << int{c.green} << ", "
        << int{c.blue} << ") is further from red than the city's lights, which run " << reddest
        << "-" << yellowest << " degrees";
  }
  EXPECT_GE(lights, 4) << "the letters have lost their shading";
}

// Round the marquee the ball letters are the only orange: the sign's bulbs are cool white and the
// windows near it pale, so the letters do not sink into a field of lights of their own colour.
// Orange here is any colour as saturated as the balls' lit faces, in their span of hues; of the
// upper picture's pixels from the stars' floor to a dozen rows under the sign, across the
// towers that hold it, fewer than one in two hundred take it.
TEST(FinaleLightArt, AroundTheSignOnlyTheBallLettersAreOrange) {
  constexpr int width = 320, first_row = 30, last_row = 70, left = 40, right = 294;
  double least_hue = 360, most_hue = 0;
  for (const uint8_t colour : {8, 9, 10, 11, 12}) {
    const Hue hue = hue_of(finale_palette.colours[colour]);
    if (hue.saturation >= 0.6) {
      least_hue = std::min(least_hue, hue.degrees);
      most_hue = std::max(most_hue, hue.degrees);
    }
  }
  ASSERT_LT(least_hue, most_hue) << "the balls' lit faces are no orange to compare with";
  const std::string upper =
      program_run::read_file(std::string(VELMARIN_RUNTIME_DIR) + "/velmarin.010");
  ASSERT_GE(upper.size(), static_cast<size_t>(width * (last_row + 1)));
  int orange = 0, pixels = 0;
  for (int y = first_row; y <= last_row; ++y) {
    for (int x = left; x <= right; ++x) {
      const Hue hue = hue_of(finale_palette.colours[static_cast<uint8_t>(upper[y * width + x])]);
      ++pixels;
      orange += hue.saturation >= 0.6 && hue.value >= 0.4 && hue.degrees >= least_hue &&
                hue.degrees <= most_hue;
    }
  }
  EXPECT_LT(orange * 200, pixels) << orange << " of " << pixels
                                  << " pixels round the sign are the balls' orange";
}

}  // namespace
