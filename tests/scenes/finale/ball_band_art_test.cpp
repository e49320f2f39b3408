// The finale's pictures as the ball scroller shows them: recorded frames of the whole scroller,
// checked against the upper picture it starts on. The letters write colour 0 around their balls,
// so the sky they cross must be black already; they appear whole at the band's right end and are
// left standing at its left end, so the picture must hide both ends and nothing in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/pictures.h"
#include "pc/pc_layout.h"
#include "platform/host/vga_dac.h"
#include "programs/record/frame_dump.h"
#include "scenes/finale/ball_scroller.h"
#include "tests/support/program_run.h"

namespace {

using program_run::read_file;
using program_run::split_lines;
using program_run::TemporaryFolder;

constexpr size_t dump_bytes = record::raw_frame_bytes;

// What the scroller sweeps: the first frames' blank glyphs (rows 40-57, columns 47-287), which
// hold every later letter's image too.
constexpr int band_top = 40, band_bottom = 57, band_left = 47, band_right = 287;
constexpr int band_pixels = (band_bottom - band_top + 1) * (band_right - band_left + 1);

// A pixel counts as visibly lit when its brightness, as the eye weighs the guns, is at least this
// on the DAC's 0-63 scale; the darkest steps of the night sky are not.
constexpr double lit_brightness = 2.0;
// Sampling every 7th frame meets every one of a letter's 15 positions between two characters.
constexpr uint64_t frame_step = 7;

const std::array<uint8_t, 7> ball_colours = {6, 8, 9, 10, 11, 12, 31};

struct Frame {
  std::vector<uint8_t> screen;
  std::array<double, 256> brightness{};
  std::array<double, 256> luminance{};  // relative luminance, 0 black .. 1 white, for contrast
};

bool is_ball_colour(uint8_t colour) {
  return std::find(ball_colours.begin(), ball_colours.end(), colour) != ball_colours.end();
}

Frame read_dump(const std::filesystem::path& file) {
  const std::string bytes = read_file(file);
  EXPECT_EQ(bytes.size(), dump_bytes) << file;
  Frame frame;
  frame.screen.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(screen_bytes));
  for (size_t c = 0; c < 256; ++c) {
    const auto gun = [&](size_t k) {
      return static_cast<double>(static_cast<uint8_t>(bytes[screen_bytes + c * 3 + k]));
    };
    frame.brightness[c] = 0.30 * gun(0) + 0.59 * gun(1) + 0.11 * gun(2);
    const uint8_t* dac = reinterpret_cast<const uint8_t*>(bytes.data()) + screen_bytes + c * 3;
    frame.luminance[c] = host::dac_relative_luminance(dac[0], dac[1], dac[2]);
  }
  return frame;
}

template <typename Test>
int count_band(Test test) {
  int count = 0;
  for (int y = band_top; y <= band_bottom; ++y) {
    for (int x = band_left; x <= band_right; ++x) {
      count += test(static_cast<size_t>(y) * screen_width + x) ? 1 : 0;
    }
  }
  return count;
}

class BallBandArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TemporaryFolder;
    const std::filesystem::path trace = folder_->path() / "trace.txt";
    const auto traced = program_run::run_program({VELMARIN_RECORD_PATH, "--trace", trace.string()},
                                                 VELMARIN_RUNTIME_DIR);
    ASSERT_EQ(traced.exit_code, 0) << traced.err;
    std::map<std::string, uint64_t> starts;
    for (const std::string& line : split_lines(read_file(trace))) {
      std::istringstream fields(line);
      uint64_t frame = 0;
      std::string state;
      fields >> frame >> state;
      starts[state] = frame;
    }
    ASSERT_TRUE(starts.count("ball-scroller") && starts.count("final-fade"));
    first_ = starts["ball-scroller"];
    last_ = starts["final-fade"];

    // The scroller's first frames one by one while the blanks clear the band, then every 7th
    // frame to its end. The dump of the state's first frame is the screen before the slide-ins'
    // last pass has landed; the scroller's own frames are the ones after it.
    std::string list;
    for (uint64_t f = first_ + 1; f <= last_; f += (f < first_ + 20 ? 1 : frame_step)) {
      frames_.push_back(f);
      list += (list.empty() ? "" : ",") + std::to_string(f);
    }
    const auto dumped =
        program_run::run_program({VELMARIN_RECORD_PATH, "--dump", folder_->path().string(),
                                  "--frames", list, "--format", "raw"},
                                 VELMARIN_RUNTIME_DIR);
    ASSERT_EQ(dumped.exit_code, 0) << dumped.err;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static Frame frame(uint64_t number) {
    return read_dump(folder_->path() / record::frame_file_name(number, ".raw"));
  }

  // The upper picture as the scroller meets it: the picture file on the screen's top rows, in
  // the palette the scroller's frames show.
  static Frame picture_before() {
    Frame before = frame(frames_.back());
    const PictureFileLayout& upper = picture_files[finale_upper_picture];
    const std::string picture = read_file(std::filesystem::path(VELMARIN_RUNTIME_DIR) / upper.name);
    EXPECT_EQ(picture.size(), static_cast<size_t>(upper.width) * upper.rows);
    EXPECT_EQ(upper.width, screen_width);
    std::copy(picture.begin(), picture.end(), before.screen.begin());
    return before;
  }

  static TemporaryFolder* folder_;
  static uint64_t first_, last_;
  static std::vector<uint64_t> frames_;
};

TemporaryFolder* BallBandArt::folder_ = nullptr;
uint64_t BallBandArt::first_ = 0, BallBandArt::last_ = 0;
std::vector<uint64_t> BallBandArt::frames_;

// Where a letter may be seen and where it must not: a letter is drawn whole at columns 271-285 the
// frame it enters, and the image of one that has gone by stays at columns 47-61. The picture hides
// both ends behind its foreground (the blank column beside each counted in) and leaves the band's
// rows open between them, so every letter comes out from behind one end and goes behind the other,
// and no shape cuts a letter on the way.
TEST_F(BallBandArt, TheEndsAreHiddenAndTheMiddleIsOpen) {
  constexpr int letter_top = 40, letter_bottom = 54;
  const struct {
    const char* where;
    int left, right;
    bool hidden;
  } stretches[] = {
      {"left end", 47, 62, true},
      {"open middle", 63, 270, false},
      {"right end", 271, 287, true},
  };
  const Frame before = picture_before();
  for (const auto& s : stretches) {
    int wrong = 0;
    std::string first;
    for (int y = letter_top; y <= letter_bottom; ++y) {
      for (int x = s.left; x <= s.right; ++x) {
        const uint8_t colour = before.screen[static_cast<size_t>(y) * screen_width + x];
        if (ball_background.is_background[colour] == s.hidden) {
          if (wrong++ == 0) {
            first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") colour " +
                    std::to_string(colour);
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0) << s.where << ", columns " << s.left << "-" << s.right << ": " << wrong
                        << " pixels " << (s.hidden ? "the letters show on" : "that cut the letters")
                        << ", the first " << first;
  }
  // And as the viewer sees it: nothing of any letter ever shows over the ends.
  for (uint64_t number : frames_) {
    const Frame now = frame(number);
    for (const auto& s : stretches) {
      if (!s.hidden) {
        continue;
      }
      int changed = 0;
      for (int y = letter_top; y <= letter_bottom; ++y) {
        for (int x = s.left; x <= s.right; ++x) {
          const size_t i = static_cast<size_t>(y) * screen_width + x;
          changed += now.screen[i] != before.screen[i] ? 1 : 0;
        }
      }
      ASSERT_EQ(changed, 0) << "frame " << number << ": " << changed << " pixels of the " << s.where
                            << " changed";
    }
  }
}

// Whatever the letters leave as colour 0 must have been dark already: no black holes punched
// into a lit sky, in any frame of the scroller.
TEST_F(BallBandArt, LettersLeaveNoBlackHolesInALitSky) {
  const Frame before = picture_before();
  for (uint64_t number : frames_) {
    const Frame now = frame(number);
    const int holes = count_band([&](size_t i) {
      return now.screen[i] == 0 && before.brightness[before.screen[i]] >= lit_brightness;
    });
    ASSERT_LT(holes * 100, band_pixels * 3) << "frame " << number << ": " << holes << " of "
                                            << band_pixels << " band pixels turned black";
  }
}

// The checks above pass for an empty band too: the letters must be there, in the ball colours.
// The text has gaps between its credits and at its loop, so the typical frame is judged, not each.
TEST_F(BallBandArt, LettersShowInTheBand) {
  std::vector<int> shares;  // per cent of the band in ball colours, per frame after the leading
                            // spaces have gone by
  for (uint64_t number : frames_) {
    if (number < first_ + 600) {
      continue;
    }
    const Frame now = frame(number);
    const int balls = count_band([&](size_t i) { return is_ball_colour(now.screen[i]); });
    shares.push_back(balls * 100 / band_pixels);
  }
  ASSERT_FALSE(shares.empty());
  std::sort(shares.begin(), shares.end());
  EXPECT_GE(shares[shares.size() / 2], 10) << "median share of ball pixels in the band";
  EXPECT_GE(shares.back(), 15) << "largest share of ball pixels in the band";
}

// The letters read as metal lit from above against the night: each row of balls darker than the
// one above it by a step the eye sees, and every lit pixel of the balls (all but their shadowed
// rims, whose dark is what shapes each ball) standing out from the black sky at 4.5:1 or more,
// so that the lowest row does not sink into it.
TEST_F(BallBandArt, LettersAreLitFromAboveAndReadOnBlack) {
  constexpr int letter_top = 40, ball_rows = 5, ball_size = 3;
  constexpr uint8_t rim = 31;
  std::array<double, ball_rows> sum{};
  std::array<int, ball_rows> count{};
  int lit = 0;
  std::map<int, int> faint;  // colour -> pixels of it under 4.5:1
  for (uint64_t number : frames_) {
    const Frame now = frame(number);
    for (int y = letter_top; y < letter_top + ball_rows * ball_size; ++y) {
      for (int x = band_left; x <= band_right; ++x) {
        const uint8_t colour = now.screen[static_cast<size_t>(y) * screen_width + x];
        if (!is_ball_colour(colour)) {
          continue;
        }
        const size_t row = static_cast<size_t>((y - letter_top) / ball_size);
        sum[row] += now.brightness[colour];
        ++count[row];
        if (colour == rim) {
          continue;
        }
        ++lit;
        const double contrast = (now.luminance[colour] + 0.05) / (now.luminance[0] + 0.05);
        faint[colour] += contrast < 4.5 ? 1 : 0;
      }
    }
  }
  for (size_t row = 0; row + 1 < ball_rows; ++row) {
    ASSERT_GT(count[row], 0);
    ASSERT_GT(count[row + 1], 0);
    EXPECT_GE(sum[row] / count[row] - sum[row + 1] / count[row + 1], 2.0)
        << "ball row " << row << " against the row below it: mean brightness "
        << sum[row] / count[row] << " and " << sum[row + 1] / count[row + 1];
  }
  ASSERT_GT(lit, 0);
  for (const auto& [colour, pixels] : faint) {
    EXPECT_EQ(pixels, 0) << pixels << " lit ball pixels of colour " << colour
                         << " under 4.5:1 on the black sky";
  }
}

}  // namespace
