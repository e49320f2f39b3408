// The video's rate and the ffmpeg command line: the traps that would spoil colours, rate or aspect.
#include "programs/record/video_settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace record {
namespace {

// The value that follows `option` in `command`, or "" when the option is missing.
std::string value_of(const std::vector<std::string>& command, const std::string& option) {
  auto found = std::find(command.begin(), command.end(), option);
  return found == command.end() || found + 1 == command.end() ? "" : *(found + 1);
}

TEST(VideoSettings, TheRateIsTheVgaDotClockOverTheDotsOfAFrame) {
  FrameRate rate = vga_frame_rate();
  EXPECT_EQ(rate.numerator, 125875u);
  EXPECT_EQ(rate.denominator, 1796u);
  EXPECT_EQ(rate.numerator * 800 * 449, 25175000u * rate.denominator);
}

// Frames go in as RGB already scaled from the DAC, the scaler only repeats pixels, a frame that is
// not 4:3 gets bars beside the picture, the aspect is stored, and the input is the VGA rate, not a
// rounded one.
TEST(VideoSettings, TheCommandKeepsColoursRateAndAspect) {
  struct Case {
    VideoSettings settings;
    const char* filters;
    const char* codec;
    const char* pixels;
    const char* container;
    const char* input;
  };
  const Case cases[] = {
      {{VideoKind::changes, 320, 200, 320, 200, 5, 6}, "setsar=5/6", "zmbv", "", "avi", "pal8"},
      {{VideoKind::lossless, 320, 200, 320, 200, 5, 6},
       "format=bgr0,setsar=5/6",
       "ffv1",
       "bgr0",
       "matroska",
       "bgr0"},
      {{VideoKind::lossless, 1600, 1200, 1600, 1200, 1, 1},
       "format=bgr0,scale=1600:1200:flags=neighbor,setsar=1/1",
       "ffv1",
       "bgr0",
       "matroska",
       "bgr0"},
      {{VideoKind::sharing, 1440, 1080, 1440, 1080, 1, 1},
       "scale=out_color_matrix=bt709:out_range=tv:flags=accurate_rnd+full_chroma_int,format="
       "yuv444p,"
       "scale=1440:1080:flags=neighbor,setsar=1/1,scale=flags=area+accurate_rnd,format=yuv420p",
       "libx264",
       "yuv420p",
       "mp4",
       "rgb24"},
      {{VideoKind::sharing, 1920, 1080, 1440, 1080, 1, 1},
       "scale=out_color_matrix=bt709:out_range=tv:flags=accurate_rnd+full_chroma_int,format="
       "yuv444p,"
       "scale=1440:1080:flags=neighbor,pad=1920:1080:240:0:black,setsar=1/1,scale=flags=area",
       "libx264",
       "yuv420p",
       "mp4",
       "rgb24"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filters);
    std::vector<std::string> command = ffmpeg_command(c.settings, "/out/.run.XXXXXX");
    EXPECT_EQ(command.front(), "ffmpeg");
    EXPECT_EQ(command.back(), "/out/.run.XXXXXX");
    EXPECT_EQ(value_of(command, "-pixel_format"), c.input);
    EXPECT_EQ(value_of(command, "-video_size"), "320x200");
    EXPECT_EQ(value_of(command, "-framerate"), "125875/1796");
    EXPECT_EQ(value_of(command, "-i"), "pipe:0");
    EXPECT_TRUE(value_of(command, "-vf").starts_with(c.filters)) << value_of(command, "-vf");
    EXPECT_EQ(value_of(command, "-c:v"), c.codec);
    EXPECT_EQ(value_of(command, "-pix_fmt"), c.pixels);
    // The output is a temporary name: the container cannot come from its extension.
    auto last_format = std::find(command.rbegin(), command.rend(), "-f");
    ASSERT_NE(last_format, command.rend());
    EXPECT_EQ(*(last_format - 1), c.container);
  }
}

// The .mp4's x264 settings by size: veryfast with the animation tuning up to 1080 rows, ultrafast
// from the upload size on, chosen by measured quality and time on two processors (docs/video.md).
TEST(VideoSettings, TheUploadSizeCodesWithTheFastestPreset) {
  struct Case {
    uint32_t width, height;
    const char* preset;
    const char* tune;  // "" for none
  };
  const Case cases[] = {
      {1440, 1080, "veryfast", "animation"}, {1920, 1080, "veryfast", "animation"},
      {1600, 1200, "veryfast", "animation"}, {2880, 2160, "ultrafast", ""},
      {3200, 2400, "ultrafast", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    VideoSettings settings;
    std::string error;
    ASSERT_TRUE(
        resolve_video_settings("run.mp4", VideoSize{false, c.width, c.height}, &settings, &error))
        << error;
    std::vector<std::string> command = ffmpeg_command(settings, "/out/.run.XXXXXX");
    EXPECT_EQ(value_of(command, "-preset"), c.preset);
    EXPECT_EQ(value_of(command, "-tune"), c.tune);
    EXPECT_EQ(value_of(command, "-crf"), "14");
  }
}

}  // namespace
}  // namespace record
