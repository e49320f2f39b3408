// The page's address: the recorder's meanings under the page's names.
#include "platform/web/page_query.h"

#include <gtest/gtest.h>

namespace web {
namespace {

// Repeated key parameters add up in the order of the address and are not sorted by frame, so the
// press at 700 stays ahead of the one at 20.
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
  // 140 is included as twice the 70 of every:70, while 6 is neither 5 nor a multiple of 70.
  EXPECT_TRUE(query.options.frames.includes(140));
  EXPECT_FALSE(query.options.frames.includes(6));
  // The last frame has no number in the address, so it is asked about separately from includes().
  EXPECT_TRUE(query.options.frames.wants_last());
  ASSERT_EQ(query.options.keys.size(), 2u);
  EXPECT_EQ(query.options.keys[0].frame, 700u);
  EXPECT_EQ(query.options.keys[0].scan_code, 0x01);
  EXPECT_EQ(query.options.keys[1].scan_code, 0x39);
  EXPECT_EQ(query.options.max_frames, 900u);
}

// An unknown name is accepted here because clock=virtual is absent; the same kind of extra beside
// clock=virtual is refused in the next test.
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
    // The limit is compared with a fresh RecordOptions, so a changed default needs no change here.
    EXPECT_EQ(query.options.max_frames, record::RecordOptions().max_frames);
  }
}

TEST(PageQuery, RefusesABadAddressWithTheRecordersReason) {
  struct Case {
    QueryParameters parameters;
    // When this is empty the expected words stand in reason; otherwise reason starts empty and the
    // recorder's parser fills it.
    std::vector<std::string> recorder_args;  // the same request to the recorder, if it has one
    std::string reason;
  };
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.parameters));
    std::string reason = c.reason;
    // The recorder's parser must refuse the same request, and it writes its message into reason.
    // The page's error is then compared with that whole message, so the two parsers have to agree
    // word for word, and rewording the recorder's message alone doesn't break the test if the page
    // follows it.
    if (!c.recorder_args.empty()) {
      record::RecordOptions options;
      ASSERT_FALSE(record::parse_record_options(c.recorder_args, &options, &reason));
    }
    PageQuery query;
    std::string error;
    EXPECT_FALSE(parse_page_query(c.parameters, &query, &error));
    EXPECT_EQ(error, reason);
  }
}

}  // namespace
}  // namespace web
