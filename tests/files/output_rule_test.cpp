// The rule for outputs: a regular file or a new name, never a picture file the run loads and never
// another output of the same run, however the names are written.
#include "files/output_rule.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/program_run.h"

namespace files {
namespace {

// Runs a table of output sets through OutputRule and compares each verdict, and the text of each
// refusal, with what the table expects. One scratch folder, built before the loop, holds the
// picture, links and fifo that the cases name, and it is the working directory while they run.
// Each case fills a rule of its own in the listed order and checks it once, so no case sees
// another's outputs.
struct Output {
  std::string name;  // relative to the test's folder unless absolute
  std::string option;
  bool dump = false;  // a folder of frame-NNNNNN.raw files
};

// Looks at the two ends only: frame-000002.raw counts as a dump's file, trace.txt does not, so a
// trace may lie in the dump's folder under that name.
bool frame_name(const std::string& name) {
  return name.starts_with("frame-") && name.ends_with(".raw");
}

TEST(OutputRule, RefusesAPictureASpecialFileOrTwoOutputsInOne) {
  program_run::TemporaryFolder folder;
  const std::filesystem::path base = folder.path();
  std::filesystem::create_directories(base / "run");
  std::filesystem::create_directories(base / "sub");
  std::ofstream(base / "run" / "velmarin.001") << "picture";
  std::ofstream(base / "kept.txt") << "old";
  std::filesystem::create_symlink(base / "kept.txt", base / "link.txt");
  std::filesystem::create_symlink(base / "run", base / "run-link");
  std::filesystem::create_directories(base / "sub" / "inner");
  // Followed by the system, deep/.. is sub; shortened as text it would be the base folder. The two
  // deep/../x.avi cases tell these readings apart.
  std::filesystem::create_symlink(base / "sub" / "inner", base / "deep");
  ASSERT_EQ(mkfifo((base / "fifo").c_str(), 0600), 0);
  struct Case {
    std::vector<Output> outputs;
    std::string says;  // empty: allowed
  };
  const std::string abs = base.string();
  // The working directory belongs to the whole process, so it is noted here and put back at the
  // end.
  const std::filesystem::path where_it_was = std::filesystem::current_path();
  ASSERT_EQ(chdir(base.c_str()), 0);
  const Case cases[] = {
      {{{"x.avi", "--video"}, {"y.txt", "--trace"}}, ""},
      {{{"kept.txt", "--trace"}}, ""},
      {{{"x.avi", "--video"}, {abs + "/x.avi", "--trace"}}, "--video and --trace both name"},
      {{{"x.avi", "--video"}, {"sub/../x.avi", "--trace"}}, "--video and --trace both name"},
      // A link's "..": beside what it leads to.
      {{{"x.avi", "--video"}, {"deep/../x.avi", "--trace"}}, ""},
      {{{"sub/x.avi", "--video"}, {"deep/../x.avi", "--trace"}}, "--video and --trace both name"},
      {{{"kept.txt", "--video"}, {"link.txt", "--trace"}}, "--video and --trace both name"},
      {{{"fifo", "--save-place"}}, "will not write the output to fifo: not a regular file"},
      {{{"sub", "--trace"}}, "a folder"},
      {{{"run/velmarin.001", "--trace"}}, "will not write the output over velmarin.001"},
      {{{"run/VELMARIN.001", "--trace"}}, "over velmarin.001"},
      {{{"run-link/velmarin.001", "--trace"}}, "over velmarin.001"},
      {{{"run/velmarin.002", "--trace"}}, "over velmarin.002"},  // not there yet: still its name
      {{{"d", "--dump", true}, {"d/frame-000002.raw", "--trace"}},
       "--trace names d/frame-000002.raw, one of the output --dump writes"},
      {{{"d/frame-000002.raw", "--trace"}, {"d", "--dump", true}}, "one of the output --dump"},
      {{{".", "--dump", true}, {"frame-000002.raw", "--trace"}}, "one of the output --dump"},
      {{{"d", "--dump", true}, {"d/trace.txt", "--trace"}}, ""},
      {{{"d", "--dump", true}, {"d", "--trace"}}, "--dump and --trace both name"},
      {{{"run", "--dump", true}}, ""},
  };
  for (const Case& c : cases) {
    std::string names;
    for (const Output& output : c.outputs)
      names += output.option + " " + output.name + " ";
    SCOPED_TRACE(names);
    OutputRule rule(base / "run", {"velmarin.001", "velmarin.002"});
    // The order of adding matters to the cases: d and d/frame-000002.raw are listed both ways
    // round, and either way must be refused.
    for (const Output& output : c.outputs) {
      const std::filesystem::path name = output.name;
      if (output.dump)
        rule.add_folder(name, output.option, "the output", frame_name);
      else
        rule.add_file(name, output.option, "the output");
    }
    std::string error;
    bool kept = rule.check(&error);
    EXPECT_EQ(kept, c.says.empty()) << error;
    if (!c.says.empty()) {
      // A fragment is enough, so a case spells out only the words that show which rule refused it.
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
  // A failed EXPECT does not leave the loop, so a failing case still gets here.
  ASSERT_EQ(chdir(where_it_was.c_str()), 0);
}

}  // namespace
}  // namespace files
