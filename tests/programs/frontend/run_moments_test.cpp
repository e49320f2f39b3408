// Moments against the recorder's trace of a plain run, and the reasons given for bad ones.
#include "programs/frontend/run_moments.h"
#include "programs/frontend/run_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/program_run.h"

namespace frontend {
namespace {

// Checks how a text such as "stage-b+1", "1234" or "0:30" becomes a retrace number, and how a
// retrace is named again. One test maps the real run and holds it against a trace written by the
// recorder in a separate process. The parsing tests use small_run instead, a made-up run with
// round boundaries, so their expected numbers can be worked out by hand and do not depend on the
// pictures.
const std::filesystem::path runtime_dir = VELMARIN_RUNTIME_DIR;

// Runs the recorder on the pictures and reads back its trace as pairs of a retrace number and a
// state name. The trace is read before scratch goes out of scope. The exit code is checked with
// EXPECT because ASSERT returns without a value, which a function with a result cannot do.
std::vector<StateEntry> recorder_trace() {
  program_run::TemporaryFolder scratch;
  std::filesystem::path trace = scratch.path() / "trace.txt";
  program_run::ProgramResult result = program_run::run_program(
      {VELMARIN_RECORD_PATH, "--dir", runtime_dir.string(), "--trace", trace.string()},
      scratch.path());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::vector<StateEntry> entries;
  std::istringstream lines(program_run::read_file(trace));
  StateEntry entry;
  // Reading stops at the first pair that does not parse, or at the end of the text.
  while (lines >> entry.frame >> entry.state)
    entries.push_back(entry);
  return entries;
}

TEST(RunMoments, MapsThePlainRunAsTheRecordersTraceDoes) {
  std::optional<PlainRun> run = map_plain_run(runtime_dir);
  ASSERT_TRUE(run);
  std::vector<StateEntry> trace = recorder_trace();
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(run->states.size(), trace.size());
  for (size_t i = 0; i < trace.size(); ++i) {
    EXPECT_EQ(run->states[i].state, trace[i].state);
    EXPECT_EQ(run->states[i].frame, trace[i].frame) << trace[i].state;
  }
  // The run's last retrace is the one at which its final state begins.
  EXPECT_EQ(run->last_retrace, trace.back().frame);
  // A second map in the same process starts from the records' start values again.
  std::optional<PlainRun> again = map_plain_run(runtime_dir);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->last_retrace, run->last_retrace);
}

TEST(RunMoments, NoMapWhereThePicturesAreMissing) {
  program_run::TemporaryFolder empty;
  EXPECT_FALSE(map_plain_run(empty.path()));
}

// Gives loading retrace 0 alone, stage-a 1 to 1499, stage-b 1500 to 3999 and quit 4000, which is
// also the last retrace. The chapters are left empty.
PlainRun small_run() {
  return PlainRun{{{0, "loading"}, {1, "stage-a"}, {1500, "stage-b"}, {4000, "quit"}}, 4000, {}};
}

TEST(RunMoments, ReadsRetracesAndStateNames) {
  PlainRun run = small_run();
  // An offset counts from the start of its state: stage-b+2500 is 1500 + 2500 = 4000, the last
  // retrace allowed, and stage-a+0007 is 1 + 7 = 8, read as decimal despite the zeros.
  struct Case {
    const char* text;
    uint64_t frame;
  } cases[] = {{"0", 0},
               {"1234", 1234},
               {"4000", 4000},
               {"stage-b", 1500},
               {"quit", 4000},
               {"stage-b+0", 1500},
               {"stage-b+1", 1501},
               {"stage-b+2500", 4000},
               {"loading+1234", 1234},
               {"stage-a+0007", 8}};
  for (const Case& c : cases) {
    // No case expects 99, so a call that reports success without setting the frame is caught.
    uint64_t frame = 99;
    std::string error;
    EXPECT_TRUE(resolve_moment(c.text, run, &frame, &error)) << c.text << ": " << error;
    EXPECT_EQ(frame, c.frame) << c.text;
  }
}

TEST(RunMoments, ReadsTimesAsTheLastRetraceBegunByThen) {
  PlainRun run = small_run();
  struct Case {
    const char* text;
    bool page_time;  // as a page's t= reads it, where a plain number is seconds
    // Five seconds are about 350.43 retraces, so 30 s are 2102.58, cut down to 2102, and 57 s are
    // 3994.9, giving 3994. 58 s would be 4064, past the end at 4000. No value means the text is
    // refused.
    std::optional<uint64_t> frame;
  } cases[] = {
      {"0:30", false, 2102},
      {"30s", false, 2102},
      {"0m30s", false, 2102},
      {"30.5s", false, 2137},
      {"30", false, 30},
      {"30", true, 2102},
      {"30.5", true, 2137},
      {"0:30", true, 2102},
      {"57", true, 3994},
      {"58", true, std::nullopt},
      {"stage-b", true, std::nullopt},
      {"x", true, std::nullopt},
      {"", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    uint64_t frame = 7;
    std::string error;
    bool read = c.page_time ? resolve_time(c.text, run, &frame, &error)
                            : resolve_moment(c.text, run, &frame, &error);
    ASSERT_EQ(read, c.frame.has_value()) << error;
    // A refused text must leave the frame at the 7 it was given.
    EXPECT_EQ(frame, c.frame.value_or(7));
  }
  std::string error;
  uint64_t frame = 0;
  EXPECT_FALSE(resolve_time("4:3", run, &frame, &error));
  // Seconds after a colon need two digits, so 4:3 is refused. The limit 0:57 comes from the run's
  // end: 4000 retraces last about 57.07 s.
  EXPECT_EQ(error, "bad time '4:3' (4:31, 271s, 4m31s or seconds such as 271.5; up to 0:57)");
}

TEST(RunMoments, RefusesWhatIsNoMomentWithAReason) {
  PlainRun run = small_run();
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"4001", "moment '4001' is past the run's end (retrace 4000, 0:57)"},
      {"99999999999999999999999", "is past the run's end"},
      {"",
       "unknown moment '': a retrace number (0-4000), a time (4:31, 271s, 4m31s) or a state: "
       "loading, stage-a, stage-b, quit"},
      {"1:00", "moment '1:00' is past the run's end (retrace 4000, 0:57)"},
      {"58s", "moment '58s' is past the run's end"},
      {"4:3", "unknown moment '4:3'"},
      {"30.5", "unknown moment '30.5'"},  // a bare number is a retrace
      {" ", "unknown moment ' '"},
      {std::string(60, 'x'), "unknown moment 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
      {"-5", "unknown moment '-5'"},
      {"Stage-B", "unknown moment 'Stage-B'"},
      {"12a", "unknown moment '12a'"},
      {"stage-b+2501", "moment 'stage-b+2501' is past the run's end (retrace 4000, 0:57)"},
      {"quit+1", "moment 'quit+1' is past the run's end"},
      {"stage-b+99999999999999999999999", "is past the run's end"},
      {"stage-b+", "unknown moment 'stage-b+'"},
      {"stage-b+-1", "unknown moment 'stage-b+-1'"},
      {"stage-b+1+1", "unknown moment 'stage-b+1+1'"},
      {"+5", "unknown moment '+5'"},
      {"stage-x+5", "unknown moment 'stage-x+5'"},
  };
  // The reason is searched for as a part of the message, so a case may give just the telling
  // piece. A number too large for 64 bits still counts as past the end, not as unknown, both alone
  // and as an offset.
  for (const Case& c : cases) {
    uint64_t frame = 7;
    std::string error;
    EXPECT_FALSE(resolve_moment(c.text, run, &frame, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    EXPECT_EQ(frame, 7u) << "untouched on failure";
  }
}

// The state under way is the last one begun at or before the retrace, so 1499 is still stage-a and
// 1500 already stage-b. Past the end the last state holds.
TEST(RunMoments, TellsTheStateUnderWayAtARetrace) {
  PlainRun run = small_run();
  EXPECT_EQ(run.state_at(0).state, "loading");
  EXPECT_EQ(run.state_at(1).state, "stage-a");
  EXPECT_EQ(run.state_at(1499).state, "stage-a");
  EXPECT_EQ(run.state_at(1500).state, "stage-b");
  EXPECT_EQ(run.state_at(999999).state, "quit");
}

TEST(RunMoments, NamesARetraceByItsStateAndReadsItBack) {
  PlainRun run = small_run();
  struct Case {
    uint64_t frame;
    const char* moment;
  } cases[] = {{0, "loading"},    {1, "stage-a"},         {2, "stage-a+1"}, {1499, "stage-a+1498"},
               {1500, "stage-b"}, {3999, "stage-b+2499"}, {4000, "quit"}};
  for (const Case& c : cases) {
    // The offset is left out when it is zero, and the latest state begun is used: 3999 is
    // stage-b+2499, but 4000 is quit, although stage-b+2500 would read back as the same retrace.
    EXPECT_EQ(moment_in_state(run, c.frame), c.moment);
    uint64_t frame = 0;
    std::string error;
    EXPECT_TRUE(resolve_moment(c.moment, run, &frame, &error)) << error;
    EXPECT_EQ(frame, c.frame) << c.moment;
  }
}

}  // namespace
}  // namespace frontend
