// Times as players write them, the retrace each lands on, and the times a player shows and links.
#include "programs/frontend/moment_time.h"

#include <gtest/gtest.h>

#include "platform/host/vga_timing.h"

namespace frontend {
namespace {

// The last retrace begun by `seconds`, by the machine's own clock: the dots gone by then.
uint64_t by_the_machine(double seconds) {
  return host::retraces_begun(static_cast<uint64_t>(seconds * host::dots_per_second));
}

TEST(MomentTime, ReadsEveryFormAsTheLastRetraceBegunByThen) {
  struct Case {
    const char* text;
    bool bare_seconds;
    std::optional<uint64_t> retrace;  // none: not a time
  };
  // 271 s is 271 * 125875 / 1796 = 18993.3 retraces.
  const Case cases[] = {
      {"4:31", false, 18993},
      {"271s", false, 18993},
      {"4m31s", false, 18993},
      {"271", true, 18993},
      {"271", false, std::nullopt},
      {"271.5", true, 19028},
      {"271.5s", false, 19028},
      {"0:00", false, 0},
      {"0", true, 0},
      {"1:02:03", false, 260931},
      {"1h2m3s", false, 260931},
      {"1h", false, 252310},
      {"2m", false, 8410},
      {"0.0142", true, 0},
      {"0.0143", true, 1},
      {"4:5", false, std::nullopt},
      {"4:60", false, std::nullopt},
      {"1:60:00", false, std::nullopt},
      {"-5", true, std::nullopt},
      {"5 s", false, std::nullopt},
      {"s", false, std::nullopt},
      {"m31s", false, std::nullopt},
      {"4s31m", false, std::nullopt},
      {"1.5.2", true, std::nullopt},
      {"1.", true, std::nullopt},
      {"0.1234567891", true, std::nullopt},
      {"", true, std::nullopt},
      {"99999999999999", true, std::nullopt},
      {"+5", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<ExactTime> time = parse_time(c.text, c.bare_seconds);
    ASSERT_EQ(time.has_value(), c.retrace.has_value());
    if (time) {
      EXPECT_EQ(retrace_at(*time), *c.retrace);
    }
  }
  // The same rule as the machine's clock, away from the edges a double cannot place.
  for (double seconds : {1.3, 59.9, 271.0, 451.25})
    EXPECT_EQ(retrace_at(*parse_time(std::to_string(seconds).substr(0, 6), true)),
              by_the_machine(std::stod(std::to_string(seconds).substr(0, 6))));
}

TEST(MomentTime, ALinksTimeLandsOnExactlyItsRetraceWithTheFewestDecimals) {
  for (uint64_t frame = 0; frame < 40000; frame += 7) {
    std::string text = link_time(frame);
    std::optional<ExactTime> time = parse_time(text, true);
    ASSERT_TRUE(time) << text;
    ASSERT_EQ(retrace_at(*time), frame) << text;
    size_t dot = text.find('.');
    size_t decimals = dot == std::string::npos ? 0 : text.size() - dot - 1;
    ASSERT_LE(decimals, 2u) << text;
    // One decimal fewer, cut or rounded up, lands elsewhere.
    if (decimals > 0) {
      std::string shorter = text.substr(0, text.size() - (decimals == 1 ? 2 : 1));
      EXPECT_NE(retrace_at(*parse_time(shorter, true)), frame) << text;
    }
  }
  EXPECT_EQ(link_time(0), "0");
  EXPECT_EQ(link_time(18993), "271");
  EXPECT_EQ(link_time(70), "1");     // retrace 70 begins at 0.9988 s, and 1 s is still in it
  EXPECT_EQ(link_time(71), "1.02");  // begins at 1.0130 s, 1.1 s is retrace 77's
}

TEST(MomentTime, TheClockShowsTheLastWholeSecondTheRetraceHolds) {
  struct Case {
    uint64_t frame;
    const char* text;
  };
  const Case cases[] = {{0, "0:00"},         {69, "0:00"},       {70, "0:01"},    {71, "0:01"},
                        {18993, "4:31"},     {18994, "4:31"},    {31720, "7:32"}, {252309, "59:59"},
                        {252310, "1:00:00"}, {252311, "1:00:00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(time_text(c.frame), c.text) << c.frame;
  }
  // Every whole second a link can name shows as itself where it lands.
  for (uint64_t second : {1, 59, 60, 271, 452}) {
    std::string text = std::to_string(second / 60) + ":" + (second % 60 < 10 ? "0" : "") +
                       std::to_string(second % 60);
    EXPECT_EQ(time_text(retrace_at(*parse_time(std::to_string(second), true))), text) << second;
  }
}

TEST(MomentTime, SecondsOnAndBackLandOnTheLastRetraceBegunThen) {
  // 5 s are 350.43 retraces: on from a retrace's start that is 350 whole ones, back it is 351.
  EXPECT_EQ(retrace_after_seconds(1000, 5), 1350u);
  EXPECT_EQ(retrace_after_seconds(1000, -5), 649u);
  EXPECT_EQ(retrace_after_seconds(1000, 60), 1000u + 4205u);
  EXPECT_EQ(retrace_after_seconds(300, -5), 0u);
  EXPECT_EQ(retrace_after_seconds(0, -60), 0u);
}

}  // namespace
}  // namespace frontend
