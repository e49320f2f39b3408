// The window's command line: what each option sets, and a one-line reason for each mistake.
#include "programs/window/window_options.h"

#include <gtest/gtest.h>

namespace window {
namespace {

// Feeds argument lists to parse_window_options and checks either the fields it fills in or the
// exact reason it gives for refusing, then checks the usage text for the words a user needs. The
// first test passes one options object through several calls, so its later checks look only at
// fields the latest call names. The mistakes test starts afresh for each case.
TEST(WindowOptions, OptionsSetWhatTheySay) {
  WindowOptions options;
  std::string error;
  ASSERT_TRUE(parse_window_options({}, &options, &error));
  EXPECT_EQ(options.directory, ".");
  EXPECT_FALSE(options.fullscreen);
  EXPECT_FALSE(options.present.has_value());
  EXPECT_EQ(options.renderer, RendererChoice::automatic);
  EXPECT_FALSE(options.stats);
  EXPECT_FALSE(options.start.has_value());
  EXPECT_FALSE(options.paused);
  EXPECT_FALSE(options.save_place.has_value());

  ASSERT_TRUE(parse_window_options(
      {"--start", "television+120", "--paused", "--save-place", "/tmp/place"}, &options, &error))
      << error;
  EXPECT_EQ(options.start, "television+120") << "read against the run's map later";
  EXPECT_TRUE(options.paused);
  EXPECT_EQ(options.save_place, "/tmp/place");

  ASSERT_TRUE(parse_window_options({"--fullscreen", "--present", "latest", "--dir", "/tmp/p",
                                    "--renderer", "software", "--stats"},
                                   &options, &error))
      << error;
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.present, PresentMode::latest);
  EXPECT_EQ(options.directory, "/tmp/p");
  EXPECT_EQ(options.renderer, RendererChoice::software);
  // The renderer's default is itself a choice, automatic, so its value cannot show whether the
  // option was given; present shows that by being empty.
  EXPECT_TRUE(options.renderer_given);
  EXPECT_TRUE(options.stats);

  // --present and --renderer were also in the previous call, yet this must succeed: a repeat
  // counts as a mistake only within one argument list.
  ASSERT_TRUE(
      parse_window_options({"--present", "vsync", "--renderer", "accelerated"}, &options, &error));
  EXPECT_EQ(options.present, PresentMode::vsync);
  EXPECT_EQ(options.renderer, RendererChoice::accelerated);

  // --bogus alone is refused, so success here means nothing after --help is judged.
  ASSERT_TRUE(parse_window_options({"--stats", "--help", "--bogus"}, &options, &error));
  EXPECT_TRUE(options.help) << "--help wins over what follows";
}

TEST(WindowOptions, MistakesGiveOneLineReasons) {
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // A missing value and an empty one give different reasons: --dir at the end of the list would
  // lack a value, while --dir "" has one that names no folder.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"fullscreen"}, "unknown option 'fullscreen'"},
      {{"--present"}, "--present needs a value"},
      {{"--present", "sometimes"}, "bad presentation 'sometimes' (latest or vsync)"},
      {{"--renderer", "gpu"}, "bad renderer 'gpu' (auto, software or accelerated)"},
      {{"--dir", ""}, "--dir needs a folder"},
      {{"--stats", "--stats"}, "--stats given twice"},
      {{"--dir", "a", "--dir", "b"}, "--dir given twice"},
      {{"--start"}, "--start needs a value"},
      {{"--start", ""}, "--start needs a moment"},
      {{"--start", "1", "--start", "2"}, "--start given twice"},
      {{"--save-place", ""}, "--save-place needs a file"},
      {{"--paused", "--paused"}, "--paused given twice"},
  };
  for (const Case& c : cases) {
    WindowOptions options;
    std::string error;
    EXPECT_FALSE(parse_window_options(c.args, &options, &error)) << c.reason;
    // The whole text must match, since the program prints it between "velmarin: " and " (try
    // --help)".
    EXPECT_EQ(error, c.reason);
  }
}

TEST(WindowOptions, UsageNamesEveryOptionAndKey) {
  std::string usage = window_usage();
  for (const char* word : {"--dir", "--fullscreen", "--present", "--renderer", "--stats", "--start",
                           "--paused", "--save-place", "VELMARIN_RENDERER", "F11", "F12", "Pause",
                           "Right arrow", "Left arrow", "Page Down", "Page Up", "Home", "Escape"}) {
    // A plain substring search, so a new option or key goes unchecked until it is added to this
    // list.
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace window
