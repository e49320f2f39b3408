// The page's address: the recorder's meanings under the page's names.
#include "programs/web/page_query.h"
#include "programs/record/record_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace web {
namespace {

// The list holds name and value pairs, so a name may come up more than once. Each key adds a
// press, while a second frames or max-frames is refused, as a later test shows.
TEST(PageQuery, ReadsWhatACheckRunAsksFor) {
  PageQuery query;
  std::string error;
  ASSERT_TRUE(parse_page_query({{"clock", "virtual"},
                                {"frames", "5,every:70,last"},
                                {"key", "700:esc"},
                                {"key", "20:space"},
                                {"max-frames", "900"}},
                               &query, &error))
      << error;
  EXPECT_TRUE(query.virtual_clock);
  EXPECT_TRUE(query.options.frames.includes(5));
  // 140 is twice 70, so every:70 picks it; 6 is neither listed nor a multiple of 70.
  EXPECT_TRUE(query.options.frames.includes(140));
  EXPECT_FALSE(query.options.frames.includes(6));
  EXPECT_TRUE(query.options.frames.wants_last());
  ASSERT_EQ(query.options.keys.size(), 2u);
  // Keys stay in the order of the address: the press at 700 comes before the one at 20, unsorted.
  EXPECT_EQ(query.options.keys[0].frame, 700u);
  // Scan codes of the PC keyboard's set 1: 0x01 is Escape, and 0x39 in the next entry is the space
  // bar.
  EXPECT_EQ(query.options.keys[0].scan_code, 0x01);
  EXPECT_EQ(query.options.keys[1].scan_code, 0x39);
  EXPECT_EQ(query.options.max_frames, 900u);
}

TEST(PageQuery, PlaysOnThePageClockByDefault) {
  const QueryParameters cases[] = {
      {},
      {{"clock", "real"}},
      {{"utm_source", "party"}},  // a shared link's extras are no reason not to play
  };
  for (const QueryParameters& parameters : cases) {
    PageQuery query;
    std::string error;
    EXPECT_TRUE(parse_page_query(parameters, &query, &error)) << error;
    EXPECT_FALSE(query.virtual_clock);
    EXPECT_TRUE(query.options.frames.empty());
    // Compared with a freshly made RecordOptions, so the test holds whatever the recorder's
    // default is.
    EXPECT_EQ(query.options.max_frames, record::RecordOptions().max_frames);
  }
}

TEST(PageQuery, RefusesABadAddressWithTheRecordersReason) {
  using namespace std::string_literals;
  struct Case {
    QueryParameters parameters;
    // When filled, the expected reason comes from the recorder's own parser, so the two wordings
    // cannot drift apart; when empty, the reason below is expected word for word.
    std::vector<std::string> recorder_args;  // the same request to the recorder, if it has one
    std::string reason;
  };
  // The s suffix matters in the NUL rows: "1\0abc"s is a five-byte string, while the plain literal
  // would end at the NUL and leave just "1". A NUL in a name is refused too, and the reason then
  // shows the name up to it.
  const Case cases[] = {
      {{{"clock", "virtual"}, {"frames", "9-2"}}, {"--dump", "d", "--frames", "9-2"}, ""},
      {{{"clock", "virtual"}, {"frames", ""}}, {"--dump", "d", "--frames", ""}, ""},
      {{{"clock", "virtual"}, {"key", "5:nokey"}}, {"--key", "5:nokey"}, ""},
      {{{"clock", "virtual"}, {"key", "esc"}}, {"--key", "esc"}, ""},
      {{{"clock", "virtual"}, {"max-frames", "x"}}, {"--max-frames", "x"}, ""},
      {{{"clock", "virtual"}, {"max-frames", "1"}, {"max-frames", "2"}},
       {},
       "max-frames given twice"},
      {{{"clock", "virtual"}, {"frames", "1"}, {"frames", "2"}}, {}, "frames given twice"},
      {{{"clock", "fast"}}, {}, "bad clock 'fast' (virtual or real)"},
      {{{"clock", "virtual"}, {"clock", "real"}}, {}, "clock given twice"},
      {{{"clock", "virtual"}, {"dump", "x"}}, {}, "unknown parameter 'dump'"},
      {{{"frames", "1"}}, {}, "frames, key and max-frames need clock=virtual"},
      {{{"clock", "real"}, {"key", "5:esc"}}, {}, "frames, key and max-frames need clock=virtual"},
      {{{"clock", "virtual"}, {"start", "television"}},
       {},
       "start, t and paused need the page clock: a check run plays from retrace 0 to its end"},
      {{{"clock", "virtual"}, {"paused", ""}},
       {},
       "start, t and paused need the page clock: a check run plays from retrace 0 to its end"},
      {{{"clock", "virtual"}, {"t", "4:31"}},
       {},
       "start, t and paused need the page clock: a check run plays from retrace 0 to its end"},
      {{{"start", "writer"}, {"t", "4:31"}}, {}, "start and t both name where to start: give one"},
      {{{"t", "1"}, {"t", "2"}}, {}, "t given twice"},
      {{{"look", "soft"}}, {}, "bad look 'soft' (sharp or crt)"},
      {{{"paused", "1"}}, {}, "paused takes no value (write &paused)"},
      {{{"start", "1"}, {"start", "2"}}, {}, "start given twice"},
      // The browser decodes %00 into a NUL byte, which C would take for the end of the text.
      {{{"clock", "virtual"}, {"frames", "1\0abc"s}},
       {},
       "parameter 'frames' holds a NUL byte (%00)"},
      {{{"clock", "virtual"}, {"key", "1600:esc\0zzz"s}},
       {},
       "parameter 'key' holds a NUL byte (%00)"},
      {{{"clock", "virtual"}, {"max-frames", "10\0junk"s}},
       {},
       "parameter 'max-frames' holds a NUL byte (%00)"},
      {{{"start", "television\0"s}}, {}, "parameter 'start' holds a NUL byte (%00)"},
      {{{"clock\0x"s, "virtual"}}, {}, "parameter 'clock' holds a NUL byte (%00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.parameters));
    std::string reason = c.reason;
    if (!c.recorder_args.empty()) {
      record::RecordOptions options;
      // An assert, since a request the recorder accepts would leave no reason to hold the page's
      // against.
      ASSERT_FALSE(record::parse_record_options(c.recorder_args, &options, &reason));
    }
    PageQuery query;
    std::string error;
    EXPECT_FALSE(parse_page_query(c.parameters, &query, &error));
    EXPECT_EQ(error, reason);
  }
}

TEST(PageQuery, ReadsWhereAPlayedPageStarts) {
  struct Case {
    QueryParameters parameters;
    // Unset when the address has no start, which differs from a start holding just a space. Like
    // the time below, it comes back as text: 4:31 and 1m are not converted here.
    std::optional<std::string> start;
    bool paused;
    std::optional<std::string> time = std::nullopt;
    std::string look = "";
  };
  // A plus sign in an address is decoded as a space, so a space between two parts is turned back
  // into one. In " television 1 " the inner space becomes '+' and the outer two stay.
  const Case cases[] = {
      {{{"start", "television"}}, "television", false},
      {{{"start", "television 120"}}, "television+120", false},  // ?start=television+120
      {{{"start", " "}}, " ", false},  // ?start=%20: nothing between two parts, so no '+'
      {{{"start", " television 1 "}}, " television+1 ", false},
      {{{"start", "1500"}, {"paused", ""}}, "1500", true},
      {{{"paused", ""}}, std::nullopt, true},
      {{{"clock", "real"}, {"start", "ball-scroller"}}, "ball-scroller", false},
      {{{"t", "4:31"}, {"paused", ""}}, std::nullopt, true, "4:31"},
      {{{"t", "271.5"}}, std::nullopt, false, "271.5"},
      {{{"look", "crt"}}, std::nullopt, false, std::nullopt, "crt"},
      {{{"look", "sharp"}, {"t", "1m"}}, std::nullopt, false, "1m", "sharp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.parameters));
    PageQuery query;
    std::string error;
    ASSERT_TRUE(parse_page_query(c.parameters, &query, &error)) << error;
    EXPECT_FALSE(query.virtual_clock);
    EXPECT_EQ(query.start, c.start);
    EXPECT_EQ(query.paused, c.paused);
    EXPECT_EQ(query.time, c.time);
    EXPECT_EQ(query.look, c.look);
  }
}

// The page hands each parameter over cut to the room left and a byte, as the collector asks.
TEST(QueryCollector, KeepsAnAddressUpToItsRoomAndRefusesTheRest) {
  struct Case {
    std::vector<std::pair<std::string, size_t>> parameters;  // name and value length
    size_t kept;
    std::string reason;  // empty when the address fits
  };
  // Longer than the 40 characters a reason quotes, so the name must come back cut and marked with
  // dots.
  const std::string too_long_name(100, 'n');
  // Names count towards the limit as well as values. The name start takes 5 bytes, so a value of
  // max_query_bytes - 5 fills the room exactly and one byte more is refused. Each long key takes 3
  // + 100000 bytes; two leave 262144 - 200006 = 62138, so the third is refused.
  const Case cases[] = {
      {{{"start", max_query_bytes - 5}}, 1, ""},
      {{{"start", max_query_bytes - 4}},
       0,
       "parameter 'start' is too long: an address's parameters hold at most 262144 bytes"},
      {{{"key", 100'000}, {"key", 100'000}, {"key", 100'000}, {"key", 5}},
       2,
       "parameter 'key' is too long: an address's parameters hold at most 262144 bytes"},
      {{{too_long_name, max_query_bytes}},
       0,
       "parameter '" + std::string(40, 'n') +
           "...' is too long: an address's parameters hold at most 262144 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    QueryCollector address;
    for (const auto& [name, length] : c.parameters) {
      size_t room = address.room();
      // One byte past the room is enough to show that a parameter does not fit, so a huge value
      // need not be built whole. The loop stops at a refusal, so the fourth key is not offered.
      if (!address.add(name.substr(0, room + 1), std::string(std::min(length, room + 1), '1')))
        break;
    }
    EXPECT_EQ(address.parameters().size(), c.kept);
    PageQuery query;
    std::string error;
    // The collector's refusal comes first: the row of keys lacks clock=virtual too, yet the length
    // is the reason given. The conditional reads error after the parse has filled it.
    EXPECT_EQ(parse_page_query(address, &query, &error) ? "" : error, c.reason);
  }
}

}  // namespace
}  // namespace web
