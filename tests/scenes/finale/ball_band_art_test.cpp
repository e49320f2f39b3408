// The finale's pictures as the ball scroller shows them: recorded frames of the whole scroller,
// checked against the upper picture it starts on. The letters write colour 0 around their balls,
// so the sky they cross must be black already, and they must pass behind only a few thin shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/pc_layout.h"
#include "platform/record/frame_dump.h"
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
};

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

// The letters pass behind the picture's foreground shapes: a few thin ones, not walls.
TEST_F(BallBandArt, FewForegroundPixelsCrossTheBand) {
  const Frame before = picture_before();
  const int foreground =
      count_band([&](size_t i) { return !ball_background.is_background[before.screen[i]]; });
  EXPECT_LT(foreground, band_pixels / 10) << foreground << " of " << band_pixels;
  EXPECT_GT(foreground, 0) << "the letters pass behind nothing at all";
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
    const int balls = count_band([&](size_t i) {
      for (uint8_t c : ball_colours) {
        if (now.screen[i] == c) {
          return true;
        }
      }
      return false;
    });
    shares.push_back(balls * 100 / band_pixels);
  }
  ASSERT_FALSE(shares.empty());
  std::sort(shares.begin(), shares.end());
  EXPECT_GE(shares[shares.size() / 2], 10) << "median share of ball pixels in the band";
  EXPECT_GE(shares.back(), 15) << "largest share of ball pixels in the band";
}

}  // namespace
