// The build's output update: all or nothing. Renames are made to fail on purpose, after others
// have succeeded, to show that the earlier ones are undone or reported one by one.
#include "tools/content/output_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <set>
#include <sstream>

#include "content_fixture.h"
#include "tools/content/content_command.h"

namespace {

namespace fs = std::filesystem;
using content_test::read_bytes;
using content_test::write_text;

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The file system's rename, except that it fails for the moves `refuse` picks.
content::RenameFile refusing(std::function<bool(const fs::path& from, const fs::path& to)> refuse) {
  return [refuse](const fs::path& from, const fs::path& to) {
    if (refuse(from, to)) {
      return std::make_error_code(std::errc::io_error);
    }
    return content::rename_file(from, to);
  };
}

bool is_backup(const fs::path& file) {
  return file.filename().string().find(".old.") != std::string::npos;
}

class OutputFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_text(file("a.cpp"), "old a");
    write_text(file("c.raw"), "old c");
  }
  fs::path file(const std::string& name) const { return folder_.path() / name; }
  // a.cpp and c.raw replaced, b.cpp new.
  std::vector<content::OutputFile> outputs() const {
    return {{file("a.cpp"), "new a"}, {file("b.cpp"), "new b"}, {file("c.raw"), "new c"}};
  }

  content_test::TemporaryDirectory folder_;
};

TEST_F(OutputFilesTest, WritesOnlyChangedFilesAndLeavesNothingElse) {
  write_text(file("a.cpp.tmp"), "someone else's");
  std::vector<content::OutputFile> wanted = outputs();
  wanted[2].bytes = "old c";
  const auto old_time = fs::last_write_time(file("c.raw"));
  const content::WriteResult result = content::write_outputs(wanted);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.changed, (std::vector<fs::path>{file("a.cpp"), file("b.cpp")}));
  EXPECT_EQ(read_bytes(file("a.cpp")), "new a");
  EXPECT_EQ(read_bytes(file("b.cpp")), "new b");
  EXPECT_EQ(fs::last_write_time(file("c.raw")), old_time);
  EXPECT_EQ(read_bytes(file("a.cpp.tmp")), "someone else's");
  EXPECT_EQ(names_in(folder_.path()),
            (std::set<std::string>{"a.cpp", "a.cpp.tmp", "b.cpp", "c.raw"}));
  // A new output gets the permissions of any new file, not a temporary's owner-only ones.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(file("b.cpp")).permissions()), 0666 & ~mask);
}

TEST_F(OutputFilesTest, AFailedRenameUndoesTheEarlierOnes) {
  const content::WriteResult result = content::write_outputs(
      outputs(),
      refusing([this](const fs::path&, const fs::path& to) { return to == file("c.raw"); }));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.rfind(file("c.raw").string() + ": cannot replace: ", 0), 0u)
      << result.error;
  EXPECT_TRUE(result.changed.empty());
  EXPECT_EQ(read_bytes(file("a.cpp")), "old a");
  EXPECT_EQ(read_bytes(file("c.raw")), "old c");
  EXPECT_EQ(names_in(folder_.path()), (std::set<std::string>{"a.cpp", "c.raw"}));
  std::ostringstream err;
  content::report_failed_write(result, err);
  EXPECT_EQ(err.str(), "velmarin-content: nothing written\n");
}

TEST_F(OutputFilesTest, AnUndoThatFailsSaysWhichFilesHoldNewBytes) {
  // c.raw cannot be replaced, and a.cpp's old file cannot be put back.
  const content::WriteResult result = content::write_outputs(
      outputs(), refusing([this](const fs::path& from, const fs::path& to) {
        return to == file("c.raw") || (to == file("a.cpp") && is_backup(from));
      }));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.changed, (std::vector<fs::path>{file("a.cpp")}));
  EXPECT_NE(result.error.find("cannot put the old file back"), std::string::npos) << result.error;
  EXPECT_EQ(read_bytes(file("a.cpp")), "new a");
  EXPECT_FALSE(fs::exists(file("b.cpp")));
  EXPECT_EQ(read_bytes(file("c.raw")), "old c");
  // The old a.cpp is kept under the name the error gives.
  const size_t kept = result.error.find("(it is kept as ");
  ASSERT_NE(kept, std::string::npos);
  const std::string backup = result.error.substr(kept + 15, result.error.size() - kept - 16);
  EXPECT_EQ(read_bytes(backup), "old a");
  EXPECT_EQ(names_in(folder_.path()).size(), 3u);
  std::ostringstream err;
  content::report_failed_write(result, err);
  EXPECT_EQ(err.str(),
            "velmarin-content: the update is incomplete; these files hold new bytes:\n  " +
                file("a.cpp").string() + "\n");
}

}  // namespace
