// Where a front end finds the picture files without --dir: the first folder that holds any of
// them, and a reason naming every folder looked in when none does.
#include "programs/frontend/picture_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using program_run::ProgramResult;
using program_run::TemporaryFolder;

// Checks the picture search at two levels: the frontend functions are called directly on temporary
// folders, and the recorder is run as a program whose exit code and error text are compared. The
// direct tests fill their folders through touch, so there a file's name matters and its content
// does not. The installed-layout tests share a fixture that sets up a prefix and a separate
// working folder, and copy the pictures from runtime_dir where a test wants them installed.
const fs::path runtime_dir = VELMARIN_RUNTIME_DIR;

// Makes the parent folders first, because an ofstream does not create them. The stream is a
// temporary, so the file is closed and on disk before the function returns.
void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

TEST(PictureFolderTest, TheFirstFolderHoldingAnyPictureIsChosen) {
  struct Case {
    const char* name;
    std::vector<const char*> files;  // under the root, "folder/name"
    std::vector<const char*> candidates;
    const char* chosen;  // "" for none
  };
  // Folders exist only if a file is listed under them, so "gone" is missing, and so is "a" in the
  // capitals case. The near misses are a number past the eleven (012) and an ending of two digits
  // (01).
  const std::vector<Case> cases = {
      {"the first of two full folders", {"a/velmarin.001", "b/velmarin.001"}, {"a", "b"}, "a"},
      {"an empty folder is passed over", {"a/readme.txt", "b/velmarin.011"}, {"a", "b"}, "b"},
      {"a missing folder is passed over", {"b/velmarin.004"}, {"gone", "b"}, "b"},
      {"names in capitals count, as DOS finds them", {"b/VELMARIN.006"}, {"a", "b"}, "b"},
      {"a name like a picture's does not", {"a/velmarin.012", "a/velmarin.01"}, {"a"}, ""},
      {"nothing anywhere", {}, {"a", "b"}, ""},
  };
  for (const Case& c : cases) {
    TemporaryFolder root;
    for (const char* file : c.files)
      touch(root.path() / file);
    std::vector<fs::path> candidates;
    for (const char* folder : c.candidates)
      candidates.push_back(root.path() / folder);
    // An empty name must become an empty path: joining "" to the root would give the root with a
    // trailing separator, which is not equal to fs::path().
    const fs::path expected = *c.chosen ? root.path() / c.chosen : fs::path();
    EXPECT_EQ(frontend::first_picture_folder(candidates), expected) << c.name;
  }
}

TEST(PictureFolderTest, TheReasonNamesEveryFolderAndPointsToDir) {
  // With several folders the last is joined by "or" and the earlier ones by commas; a single
  // folder, as in the second check, has neither.
  EXPECT_EQ(frontend::no_picture_folder_reason({"/here", "/usr/bin", "/usr/share/velmarin"}),
            "no picture files (velmarin.001 ... velmarin.011) in /here, /usr/bin or "
            "/usr/share/velmarin; name their folder with --dir");
  EXPECT_EQ(frontend::no_picture_folder_reason({"/here"}),
            "no picture files (velmarin.001 ... velmarin.011) in /here; name their folder with "
            "--dir");
}

// A folder named with --dir is told apart by the first picture it lacks, in the order the demo
// opens them (the curtain, then the logo, then by number), so the line names the file the demo
// itself would have failed on.
TEST(PictureFolderTest, ANamedFolderIsToldByTheFirstPictureItLacks) {
  struct Case {
    const char* name;
    std::vector<int> held;  // picture numbers present
    const char* missing;
  };
  std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<int> all_but_7 = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
  // The order tried is 2, 1, 3, 4 and so on. An empty folder therefore lacks 002 first, a folder
  // with only 2 lacks 001, and with 7 left out the numbers 2, 1 and 3 to 6 are found before 007 is
  // reported. An empty string means that nothing is missing.
  const std::vector<Case> cases = {
      {"an empty folder", {}, "velmarin.002"},
      {"only the curtain", {2}, "velmarin.001"},
      {"all but one", all_but_7, "velmarin.007"},
      {"all of them", all, ""},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    for (int number : c.held) {
      // The longest name here, such as velmarin.011, takes 12 characters and the terminating null,
      // so 16 are enough. The three-digit padding turns 7 into 007.
      char name[16];
      std::snprintf(name, sizeof name, "velmarin.%03d", number);
      touch(folder.path() / name);
    }
    EXPECT_EQ(frontend::first_missing_picture(folder.path()), c.missing) << c.name;
  }
  // The wording depends on the file: 002, the first one loaded, is called "the first of the
  // eleven", and a later one such as 007 "one of the eleven".
  EXPECT_EQ(frontend::missing_picture_reason("/tmp/x", "velmarin.002"),
            "--dir /tmp/x holds no velmarin.002, the first of the eleven picture files "
            "(velmarin.001 ... velmarin.011) the demo loads");
  EXPECT_EQ(frontend::missing_picture_reason("/tmp/x", "velmarin.007"),
            "--dir /tmp/x holds no velmarin.007, one of the eleven picture files "
            "(velmarin.001 ... velmarin.011) the demo loads");
}

// Both programs say it in their own names, before anything runs.
TEST(PictureFolderTest, AWrongDirIsNamedInTheProgramsOwnName) {
  TemporaryFolder empty;
  for (const char* program : {VELMARIN_RECORD_PATH}) {
    ProgramResult result = program_run::run_program({program, "--dir", empty.path().string()}, ".");
    EXPECT_EQ(result.exit_code, 1);
    // The whole error text is compared, with its final newline, so an extra line of output would
    // fail the test too.
    EXPECT_EQ(result.err,
              fs::path(program).filename().string() + ": --dir " + empty.path().string() +
                  " holds no velmarin.002, the first of the " +
                  "eleven picture files (velmarin.001 ... velmarin.011) the demo loads\n");
  }
}

// The recorder copied into an install's layout, prefix/bin beside prefix/share/velmarin, and run
// from an empty folder.
class InstalledLayoutTest : public ::testing::Test {
 protected:
  // The bin folder has to exist before the copy, since copy_file creates no folders. The recorder
  // is copied, not run in place, because the folders it searches depend on where the program
  // itself lies.
  void SetUp() override {
    fs::create_directories(prefix.path() / "bin");
    fs::copy_file(VELMARIN_RECORD_PATH, program());
  }
  fs::path program() const { return prefix.path() / "bin" / "velmarin-record"; }
  // Takes args by value, so putting the program's path in front does not touch the caller's list.
  ProgramResult run(std::vector<std::string> args) const {
    args.insert(args.begin(), program().string());
    return program_run::run_program(args, current.path());
  }
  // Two separate folders, so that pictures installed under prefix are never in the working folder.
  // GoogleTest builds a new fixture for each test, so nothing carries over between tests.
  TemporaryFolder prefix, current;
};

TEST_F(InstalledLayoutTest, TheInstalledPicturesPlayFromAnyFolder) {
  fs::create_directories(prefix.path() / "share" / "velmarin");
  program_run::copy_pictures(runtime_dir, prefix.path() / "share" / "velmarin");
  ProgramResult result = run({"--max-frames", "3"});
  EXPECT_EQ(result.exit_code, 3) << result.err;
}

TEST_F(InstalledLayoutTest, NoPicturesAnywhereSaysWhereItLooked) {
  ProgramResult result = run({});
  EXPECT_EQ(result.exit_code, frontend::exit_no_pictures);
  // These three are joined by commas alone, while the reason puts "or" before its last folder, so
  // the list goes on after them. The test leaves the rest open by checking the start and the
  // ending separately; it passes only if those further folders hold no pictures either.
  const std::string where = current.path().string() + ", " + (prefix.path() / "bin").string() +
                            ", " + (prefix.path() / "share" / "velmarin").string();
  EXPECT_EQ(result.err.find(
                "velmarin-record: no picture files (velmarin.001 ... velmarin.011) in " + where),
            0u)
      << result.err;
  EXPECT_NE(result.err.find("; name their folder with --dir\n"), std::string::npos);
  EXPECT_EQ(result.out, "");
}

// The installed pictures would be found without --dir, so the failure shows that a named folder
// replaces the search and does not merely come first in it.
TEST_F(InstalledLayoutTest, AGivenFolderIsKeptEvenWhenItHoldsNoPictures) {
  fs::create_directories(prefix.path() / "share" / "velmarin");
  program_run::copy_pictures(runtime_dir, prefix.path() / "share" / "velmarin");
  ProgramResult result = run({"--dir", current.path().string()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "velmarin-record: --dir " + current.path().string() +
                            " holds no velmarin.002, the first of the eleven picture files "
                            "(velmarin.001 ... velmarin.011) the demo loads\n");
}

}  // namespace
