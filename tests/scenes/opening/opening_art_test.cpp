// The opening's pictures as the build ships them. The wave slides every row of the logo sideways
// on its own, so the logo must say everything in its rows: a dither pattern across a row turns
// into hatching and streaks once the rows move apart, and a lone pixel (a speck of colour, a
// one-pixel hole) flickers as the row under it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/motion_tables.h"
#include "content/palettes.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_light.h"

namespace {

constexpr int logo_width = 62, logo_rows = 55;

// A pixel whose left and right neighbours share one colour that is not its own breaks a run:
// the mark of a dither or a speck. Colour changes inside a row come only as runs.
TEST(OpeningArt, NoRowOfTheLogoHasALonePixel) {
  const std::string logo = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.001");
  ASSERT_EQ(logo.size(), static_cast<size_t>(logo_width * logo_rows));
  auto at = [&](int x, int y) { return static_cast<uint8_t>(logo[y * logo_width + x]); };
  for (int y = 0; y < logo_rows; ++y) {
    for (int x = 1; x + 1 < logo_width; ++x) {
      EXPECT_FALSE(at(x - 1, y) == at(x + 1, y) && at(x, y) != at(x - 1, y))
          << "row " << y << ", column " << x << ": colour " << int{at(x, y)} << " alone among "
          << int{at(x - 1, y)};
    }
  }
}

// One stroke of the mark as a row holds it: a run of lit pixels, or of black between the row's
// first and last lit pixel (a slat, a gap between dashes).
struct Stroke {
  bool lit;
  int from, to;  // columns [from, to)
};

std::vector<Stroke> strokes_of(const std::string& logo, int y) {
  std::vector<Stroke> strokes;
  int first = logo_width, last = -1;
  for (int x = 0; x < logo_width; ++x) {
    if (logo[y * logo_width + x] != 0) {
      first = std::min(first, x);
      last = x;
    }
  }
  for (int x = first; x <= last;) {
    const bool lit = logo[y * logo_width + x] != 0;
    const int from = x;
    while (x <= last && (logo[y * logo_width + x] != 0) == lit) {
      ++x;
    }
    strokes.push_back({lit, from, x});
  }
  return strokes;
}

// How the mark reads under the wave: in every frame of the wave's cycle, row r of the logo is
// shifted by the entry r places after the frame's start, so neighbouring rows slide apart by up
// to the wave's largest step, and from the top row to the bottom by up to a hundred pixels. A
// mark that lives in its rows bends under that and still reads; what breaks it is a stroke that
// only touches the stroke above or below it over a few columns (a mast, a sail's diagonal, a
// letter's stem), which the shear pulls apart into loose flecks. So: wherever two strokes of one
// kind touch from one row to the next, they still share half of the narrower one's width in the
// frame that slides those two rows furthest apart.
TEST(OpeningArt, TheMarkHoldsTogetherUnderTheWavesWidestSteps) {
  const std::string logo = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.001");
  ASSERT_EQ(logo.size(), static_cast<size_t>(logo_width * logo_rows));
  // The entry a row takes: the cursor on the end mark goes back to the first entry.
  auto offset = [](unsigned start, int row) {
    return static_cast<int>(wave_table[(start + static_cast<unsigned>(row)) % wave_entries]);
  };
  for (int y = 0; y + 1 < logo_rows; ++y) {
    // The frames that slide rows y and y + 1 furthest apart, one each way: a stroke leaning one
    // way survives a step that way and not the other.
    struct Step {
      int columns = 0;
      unsigned start = 0;
    };
    Step widest_left, widest_right;
    for (unsigned start = 0; start < wave_entries; ++start) {
      const int step = offset(start, y + 1) - offset(start, y);
      Step& widest = step < 0 ? widest_left : widest_right;
      if (std::abs(step) > std::abs(widest.columns)) {
        widest = {step, start};
      }
    }
    for (const Step& step : {widest_left, widest_right}) {
      for (const Stroke& upper : strokes_of(logo, y)) {
        for (const Stroke& lower : strokes_of(logo, y + 1)) {
          const int touching = std::min(upper.to, lower.to) - std::max(upper.from, lower.from);
          if (upper.lit != lower.lit || touching <= 0) {
            continue;
          }
          const int sheared = std::min(upper.to, lower.to + step.columns) -
                              std::max(upper.from, lower.from + step.columns);
          const int narrower = std::min(upper.to - upper.from, lower.to - lower.from);
          const double share = std::max(0, sheared) / static_cast<double>(narrower);
          EXPECT_GE(share, 0.5) << (upper.lit ? "lit" : "black") << " strokes at rows " << y << "-"
                                << y + 1 << ", columns " << upper.from << "-" << upper.to - 1
                                << " over " << lower.from << "-" << lower.to - 1
                                << ": the wave's step of " << step.columns << " (start entry "
                                << step.start << ") leaves them " << std::max(0, sheared)
                                << " columns in common";
        }
      }
    }
  }
}

// Under the wave a row with a gap in it, or a colour change along it, turns into hatching and
// stripes. So the sun is one mass, each of its rows a single run with no black inside, and each
// row of its path on the sea is one colour across.
TEST(OpeningArt, TheSunIsOneMassAndItsPathSolidBands) {
  const std::string logo = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.001");
  ASSERT_EQ(logo.size(), static_cast<size_t>(logo_width * logo_rows));
  struct Part {
    const char* name;
    int first_row, last_row;
    bool one_colour;  // every lit pixel of a row the same colour
  };
  const Part parts[] = {{"sun", 0, 28, false}, {"path", 31, logo_rows - 1, true}};
  for (const Part& part : parts) {
    for (int y = part.first_row; y <= part.last_row; ++y) {
      const std::vector<Stroke> strokes = strokes_of(logo, y);
      int lit_runs = 0;
      for (const Stroke& stroke : strokes) {
        lit_runs += stroke.lit;
      }
      EXPECT_LE(lit_runs, 1) << part.name << ", row " << y << ": broken by black";
      uint8_t colour = 0;
      for (int x = 0; part.one_colour && x < logo_width; ++x) {
        const auto c = static_cast<uint8_t>(logo[y * logo_width + x]);
        if (c != 0 && colour != 0) {
          EXPECT_EQ(c, colour) << part.name << ", row " << y << ", column " << x;
        }
        colour = c != 0 ? c : colour;
      }
    }
  }
}

// The mark is lit from its middle: along every row the light only falls, never rises, from the
// logo's middle out to either end, so no glint on the sea has a dark middle between bright ends
// (the rows would read as slats, not as light on water), and the sun's bars are solid across.
TEST(OpeningArt, EveryRowIsBrightestInItsMiddle) {
  const std::string logo = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.001");
  ASSERT_EQ(logo.size(), static_cast<size_t>(logo_width * logo_rows));
  auto light = [&](int x, int y) {
    const auto colour = static_cast<uint8_t>(logo[y * logo_width + x]);
    return screen_light::luminance(opening_palette.colours[colour]);
  };
  struct Side {
    const char* name;
    int from, step;
  };
  const Side sides[] = {{"left", logo_width / 2 - 1, -1}, {"right", logo_width / 2, 1}};
  for (int y = 0; y < logo_rows; ++y) {
    for (const Side& side : sides) {
      double last = 1e9;
      for (int x = side.from; x >= 0 && x < logo_width; x += side.step) {
        if (light(x, y) == 0) {
          continue;  // the black beyond the row's end
        }
        EXPECT_LE(light(x, y), last + 1e-9)
            << "row " << y << ", column " << x << ": brighter than the pixel nearer the middle, on "
            << "the " << side.name;
        last = light(x, y);
      }
    }
  }
}

// The curtain strip has no hard edge at either end: its first shown rows rise out of the black
// above it, and its last rows, the ones the erase takes away last, darken toward the bottom of
// the screen, so the erase ends in the dark rather than on a bright strip of floor.
TEST(OpeningArt, TheCurtainFadesIntoBlackAtTopAndBottom) {
  constexpr int curtain_width = 320, curtain_rows = 85;
  const std::string curtain = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.002");
  ASSERT_EQ(curtain.size(), static_cast<size_t>(curtain_width * curtain_rows));
  auto row_light = [&](int y) {
    double sum = 0;
    for (int x = 0; x < curtain_width; ++x) {
      const auto colour = static_cast<uint8_t>(curtain[y * curtain_width + x]);
      sum += screen_light::luminance(opening_palette.colours[colour]);
    }
    return sum / curtain_width;
  };
  double brightest = 0;
  for (int y = 1; y < curtain_rows; ++y) {
    brightest = std::max(brightest, row_light(y));
  }
  struct Edge {
    const char* name;
    int row;
    double most;  // of the brightest row's light
  };
  const Edge edges[] = {
      {"first shown row", 1, 0.05},
      {"last row", curtain_rows - 1, 0.05},
      {"the row three above the last", curtain_rows - 4, 0.1},
  };
  for (const Edge& edge : edges) {
    EXPECT_LE(row_light(edge.row), edge.most * brightest)
        << edge.name << " (row " << edge.row << "): " << row_light(edge.row) << " against "
        << brightest;
  }
}

// While the curtain stands, the screen above it is black for minutes: the picture's first shown
// rows are that black itself, so its top edge draws no seam under the screen's black, and the only
// light in them is a few lone stars. Below them the black thins row band by row band into the
// night's navy through a dither (no row of one colour drawing a shelf).
TEST(OpeningArt, TheCurtainsTopRowsAreNightThinningIntoBlack) {
  constexpr int curtain_width = 320, curtain_rows = 85, black_rows = 6, night_rows = 14;
  const std::string curtain = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.002");
  ASSERT_EQ(curtain.size(), static_cast<size_t>(curtain_width * curtain_rows));
  auto at = [&](int x, int y) {
    return static_cast<uint8_t>(curtain[static_cast<size_t>(y) * curtain_width + x]);
  };
  auto light = [&](int x, int y) {
    return screen_light::luminance(opening_palette.colours[at(x, y)]);
  };
  auto is_star = [&](int x, int y) {
    const double round =
        std::max({light(x - 1, y), light(x + 1, y), light(x, y - 1), light(x, y + 1)});
    return light(x, y) > 3 * round + 0.01;
  };
  auto blacks = [&](int first, int last) {
    int n = 0;
    for (int y = first; y <= last; ++y) {
      for (int x = 0; x < curtain_width; ++x) {
        n += at(x, y) == 0;
      }
    }
    return n / static_cast<double>((last - first + 1) * curtain_width);
  };
  int stars = 0;
  for (int y = 1; y <= night_rows; ++y) {
    for (int x = 1; x + 1 < curtain_width; ++x) {
      if (is_star(x, y)) {
        ++stars;
        continue;
      }
      const Colour& c = opening_palette.colours[at(x, y)];
      if (y <= black_rows) {
        EXPECT_EQ(at(x, y), 0) << "row " << y << ", column " << x << ": not the black above it";
      } else {
        EXPECT_TRUE(c.blue >= c.red && light(x, y) < 0.03)
            << "row " << y << ", column " << x << ": colour " << int{at(x, y)}
            << " is no night sky";
      }
    }
  }
  EXPECT_GE(stars, 6);
  EXPECT_LE(stars, 40) << "a night full of stars is a speckle";
  // The thinning: each band of two rows has less black than the one above, none is all black or
  // all navy, and the rows under it have none.
  const int bands[] = {7, 9, 11, 13};
  double above = 1.0;
  for (int first : bands) {
    const double share = blacks(first, first + 1);
    EXPECT_LT(share, above) << "rows " << first << "-" << first + 1
                            << " hold as much black as above";
    EXPECT_GT(share, 0.0) << "rows " << first << "-" << first + 1
                          << ": the navy starts in a hard edge";
    above = share;
  }
  EXPECT_LT(blacks(night_rows + 1, night_rows + 4), 0.05);
}

}  // namespace
