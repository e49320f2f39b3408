// The recorder's command line: good lines and what they set, bad lines and why they are refused.
#include "programs/record/record_options.h"

#include <gtest/gtest.h>

namespace record {
namespace {

using Args = std::vector<std::string>;

// A failed parse is reported with its reason and the test goes on with the options as they stand,
// since the fatal ASSERT macros can't be used in a function that returns a value.
RecordOptions parse_good(const Args& args) {
  RecordOptions options;
  std::string error;
  EXPECT_TRUE(parse_record_options(args, &options, &error)) << error;
  return options;
}

// An empty command line is a good one. The dump folder and trace file stay unset rather than
// empty, which is how no dump and no trace are told apart from given paths.
TEST(RecordOptions, NoArgumentsGiveTheDefaults) {
  RecordOptions options = parse_good({});
  EXPECT_EQ(options.directory, ".");
  EXPECT_TRUE(options.keys.empty());
  EXPECT_FALSE(options.dump_directory);
  EXPECT_FALSE(options.trace_file);
  EXPECT_EQ(options.format, DumpFormat::png);
  EXPECT_EQ(options.max_frames, 200000u);
  EXPECT_TRUE(options.frames.empty());
  EXPECT_FALSE(options.help);
}

TEST(RecordOptions, ReadsEveryOption) {
  RecordOptions options =
      parse_good({"--dir", "pics", "--dump", "out", "--frames", "1,every:70,last", "--format",
                  "both", "--trace", "t.txt", "--max-frames", "900"});
  EXPECT_EQ(options.directory, "pics");
  EXPECT_EQ(options.dump_directory, "out");
  // 140 is twice 70, so it can only come from the list's second item, which shows that the value
  // was read past its first comma.
  EXPECT_TRUE(options.frames.includes(140));
  EXPECT_TRUE(options.frames.wants_last());
  EXPECT_EQ(options.format, DumpFormat::both);
  EXPECT_EQ(options.trace_file, "t.txt");
  EXPECT_EQ(options.max_frames, 900u);
}

TEST(RecordOptions, FormatsByName) {
  const std::pair<const char*, DumpFormat> cases[] = {
      {"png", DumpFormat::png}, {"raw", DumpFormat::raw}, {"both", DumpFormat::both}};
  for (const auto& [name, format] : cases) {
    // A format is refused without --dump, and --dump without --frames, so each line has to carry
    // both.
    EXPECT_EQ(parse_good({"--dump", "d", "--frames", "all", "--format", name}).format, format)
        << name;
  }
}

// Keys stay in the order of the command line and are not sorted by frame: 700 comes before 12
// here. A key is given by name or directly as a hexadecimal scan code, as 0x1c is.
TEST(RecordOptions, KeysKeepTheirOrderAndResolveNames) {
  RecordOptions options =
      parse_good({"--key", "0:esc", "--key", "700:space", "--key", "12:0x1c", "--key", "3:a"});
  ASSERT_EQ(options.keys.size(), 4u);
  const std::pair<uint64_t, uint8_t> expected[] = {{0, 0x01}, {700, 0x39}, {12, 0x1C}, {3, 0x1E}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(options.keys[i].frame, expected[i].first) << i;
    EXPECT_EQ(options.keys[i].scan_code, expected[i].second) << i;
  }
}

// The kind follows the extension; each kind has its own default size; the picture is the largest
// 4:3 part of the frame and its pixel aspect makes it show at 4:3.
TEST(RecordOptions, VideoKindSizeAndAspect) {
  // Width and height are those of the whole video frame, and the picture's size is the part of it
  // that the screen fills.
  struct Case {
    Args args;
    VideoKind kind;
    uint32_t width, height, picture_width, picture_height, aspect_x, aspect_y;
  };
  // 320x200 is kept whole, with pixels of 5:6 bringing it to 4:3. In other sizes the tighter side
  // decides: 1920x1080 is limited by its height, 1080 x 4 / 3 = 1440, and 640x800 by its width,
  // 640 x 3 / 4 = 480. For a height of 200 the exact width is 266.67, cut to 266, and the pixel
  // aspect makes up the rest: (4 x 200) / (3 x 266) = 800 / 798 = 400 / 399.
  const Case cases[] = {
      {{"--video", "run.mkv"}, VideoKind::lossless, 320, 200, 320, 200, 5, 6},
      {{"--video", "RUN.MKV"}, VideoKind::lossless, 320, 200, 320, 200, 5, 6},
      {{"--video", "run.avi"}, VideoKind::changes, 320, 200, 320, 200, 5, 6},
      {{"--video", "run.mp4"}, VideoKind::sharing, 1440, 1080, 1440, 1080, 1, 1},
      {{"--video", "run.mp4", "--video-size", "native"},
       VideoKind::sharing,
       320,
       200,
       320,
       200,
       5,
       6},
      {{"--video", "run.mkv", "--video-size", "1600x1200"},
       VideoKind::lossless,
       1600,
       1200,
       1600,
       1200,
       1,
       1},
      {{"--video", "run.mp4", "--video-size", "1920x1080"},
       VideoKind::sharing,
       1920,
       1080,
       1440,
       1080,
       1,
       1},
      {{"--video", "run.mkv", "--video-size", "640x800"},
       VideoKind::lossless,
       640,
       800,
       640,
       480,
       1,
       1},
      {{"--video", "run.mkv", "--video-size", "331x200"},
       VideoKind::lossless,
       331,
       200,
       266,
       200,
       400,
       399},
      {{"--video", "run.mp4", "--video-size", "334x200"},
       VideoKind::sharing,
       334,
       200,
       266,
       200,
       400,
       399},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    RecordOptions options = parse_good(c.args);
    // The file name is read through the optional next, so the case has to end here if none was
    // set.
    ASSERT_TRUE(options.video_file);
    // Each case starts with --video, so its second argument is the file name. It is kept as typed:
    // RUN.MKV selects the same kind as run.mkv but doesn't lose its capitals.
    EXPECT_EQ(*options.video_file, c.args[1]);
    EXPECT_EQ(options.video.kind, c.kind);
    EXPECT_EQ(options.video.width, c.width);
    EXPECT_EQ(options.video.height, c.height);
    EXPECT_EQ(options.video.picture_width, c.picture_width);
    EXPECT_EQ(options.video.picture_height, c.picture_height);
    EXPECT_EQ(options.video.aspect_x, c.aspect_x);
    EXPECT_EQ(options.video.aspect_y, c.aspect_y);
  }
}

// Help is accepted alone or after other options, in its long or short form.
TEST(RecordOptions, HelpNeedsNothingElse) {
  EXPECT_TRUE(parse_good({"--help"}).help);
  EXPECT_TRUE(parse_good({"--max-frames", "5", "-h"}).help);
}

// Only part of the message is compared, so the wording around it can change without touching the
// case.
struct BadLine {
  Args args;
  const char* reason;  // a part of the error message
};

TEST(RecordOptions, RefusesBadLines) {
  // Some cases sit right at a limit. 18446744073709551615 is the largest 64-bit number and is
  // refused as a key's frame although it fits the type. Make codes have the top bit clear and are
  // not zero, so 0x81, the release of Escape, and 0x00 are both refused. An odd width such as 641
  // is refused for .mp4, while the good lines above take 331 for .mkv. Segment counts fail on
  // either side of 1 to 64.
  const BadLine cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"dir"}, "unknown option 'dir'"},
      {{"--dir"}, "--dir needs a value"},
      {{"--key"}, "--key needs a value"},
      {{"--max-frames", "abc"}, "bad frame limit"},
      {{"--max-frames", "-5"}, "bad frame limit"},
      {{"--max-frames", "0"}, "bad frame limit"},
      {{"--max-frames", "12x"}, "bad frame limit"},
      {{"--max-frames", "99999999999999999999999"}, "bad frame limit"},
      {{"--key", "esc"}, "bad key"},
      {{"--key", ":esc"}, "bad key"},
      {{"--key", "x:esc"}, "bad key"},
      {{"--key", "18446744073709551615:esc"}, "bad key"},
      {{"--key", "10:escape"}, "unknown key name 'escape'"},
      {{"--key", "10:"}, "unknown key name ''"},
      {{"--key", "10:0x81"}, "not a key's make code"},
      {{"--key", "10:0x00"}, "not a key's make code"},
      {{"--dump", "d", "--frames", "5-2"}, "bad range"},
      {{"--dump", "d", "--frames", "0"}, "bad frame"},
      {{"--dump", "d", "--frames", "all", "--format", "gif"}, "bad format 'gif'"},
      {{"--dump", "d"}, "--dump and --frames go together"},
      {{"--frames", "all"}, "--dump and --frames go together"},
      {{"--format", "raw"}, "--format needs --dump"},
      {{"--dir", "a", "--dir", "b"}, "--dir given twice"},
      {{"--max-frames", "5", "--max-frames", "6"}, "--max-frames given twice"},
      {{"--video", "run.webm"}, "cannot tell the video type of 'run.webm'"},
      {{"--video", "run.avi", "--video-size", "640x400"}, "an .avi video is the screen itself"},
      {{"--video", "run"}, "cannot tell the video type"},
      {{"--video-size", "native"}, "--video-size needs --video"},
      {{"--video", "a.mp4", "--video-size", "641x480"}, "needs an even width and height"},
      {{"--video", "a.mkv", "--video-size", "0x200"}, "bad video size '0x200'"},
      {{"--video", "a.mkv", "--video-size", "320x"}, "bad video size"},
      {{"--video", "a.mkv", "--video-size", "320*200"}, "bad video size"},
      {{"--video", "a.mkv", "--video-size", "9000x200"}, "bad video size"},
      {{"--video", "a.mkv", "--video", "b.mkv"}, "--video given twice"},
      {{"--video", "a.avi", "--video-rate", "70"}, "bad video rate '70' (native, 60, 50 or 30)"},
      {{"--video", "a.avi", "--video-segments", "0"}, "bad segment count '0' (want 1-64)"},
      {{"--video", "a.avi", "--video-segments", "65"}, "bad segment count"},
      {{"--video-rate", "60"}, "--video-rate needs --video"},
      {{"--video-from", "television"}, "--video-from needs --video"},
      {{"--video-to", "quit"}, "--video-to needs --video"},
      {{"--video-segments", "2"}, "--video-segments needs --video"},
  };
  for (const BadLine& c : cases) {
    // The arguments are joined so that a failure shows the whole line, as many cases share their
    // first option.
    std::string line;
    for (const std::string& arg : c.args)
      line += arg + " ";
    SCOPED_TRACE(line);
    // Fresh options for each case keep values set by an earlier bad line from affecting the next.
    RecordOptions options;
    std::string error;
    EXPECT_FALSE(parse_record_options(c.args, &options, &error));
    // Refusal alone isn't enough: a line such as --dump d --frames 0 could also be turned down for
    // another reason, and the message shows that the intended check caught it.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace record
