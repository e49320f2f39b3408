// Files written whole: temporary names that fit wherever the file's own name fits, and a write
// that leaves either the new bytes or the old ones, never a part and never a temporary.
#include "files/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/files/small_disk.h"
#include "tests/support/program_run.h"

namespace files {
namespace {

using program_run::read_file;
// Checks how temporaries are named, that a write is all or nothing, and the permissions a new file
// gets. Names are judged both as patterns and by creating a real file; writes are judged by what
// the folder holds afterwards, the file's bytes and no dot names. The full disk is a real small
// tmpfs, so the write test is skipped where none can be mounted.
TEST(WholeFile, ANameThatFitsGetsATemporaryThatFits) {
  program_run::TemporaryFolder folder;
  struct Case {
    std::string name;
    std::string tag;
  };
  // The dot in front and .XXXXXX behind add 8 bytes: run.mkv grows to 15, but 250 + 4 + 8 = 262 is
  // past the limit of 255, so the long names must be shortened.
  const Case cases[] = {
      {"run.mkv", ""},
      {std::string(250, 'v') + ".avi", ""},
      {std::string(255, 'v'), "part07"},
      // Cut between whole characters: "é" is two bytes.
      {std::string(243, 'v') + "éééééé", "part12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    std::filesystem::path file = folder.path() / c.name;
    std::filesystem::path pattern = temporary_pattern(file, c.tag);
    std::string name = pattern.filename().string();
    EXPECT_EQ(pattern.parent_path(), folder.path());
    EXPECT_LE(name.size(), 255u);
    EXPECT_TRUE(name.starts_with(".")) << name;
    EXPECT_TRUE(name.ends_with((c.tag.empty() ? "" : "." + c.tag) + ".XXXXXX")) << name;
    EXPECT_EQ(name.find("\xC3."), std::string::npos) << "a character cut in two";
    std::filesystem::path temporary;
    std::string error;
    // Creating the file shows that the file system takes the name too. The open descriptor and the
    // file are then the test's to close and remove.
    int descriptor = create_temporary_beside(file, &temporary, &error, c.tag);
    ASSERT_GE(descriptor, 0) << error;
    close(descriptor);
    EXPECT_TRUE(std::filesystem::exists(temporary));
    std::filesystem::remove(temporary);
  }
  EXPECT_EQ(temporary_pattern(folder.path() / "run.mkv", "").filename(), ".run.mkv.XXXXXX");
}

// The temporaries in `folder`: names beginning with a dot.
int temporaries_in(const std::filesystem::path& folder) {
  int count = 0;
  // The iterator leaves out the entries . and .. itself, so a folder without temporaries counts 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    count += entry.path().filename().string().starts_with(".") ? 1 : 0;
  return count;
}

TEST(WholeFile, WritesTheNewBytesOrKeepsTheOld) {
  program_run::TemporaryFolder folder;
  small_disk::SmallDisk disk(64);
  SKIP_WITHOUT_SMALL_DISK(disk);
  struct Case {
    const char* name;
    std::filesystem::path file;
    size_t bytes;
    bool written;
    const char* says;
  };
  std::filesystem::path on_disk = disk.path() / "kept.bin";
  std::string setup_error;
  ASSERT_TRUE(write_whole(on_disk, "old bytes", &setup_error)) << setup_error;
  // The order matters: the second case puts 3 bytes over the 100 the first one left, so a leftover
  // tail would show. The third asks for 204800 bytes on a disk of 65536.
  const Case cases[] = {
      {"a new name", folder.path() / "new.txt", 100, true, ""},
      {"over an old file", folder.path() / "new.txt", 3, true, ""},
      {"too large for the disk", on_disk, 200 * 1024, false, "No space left on device"},
      {"in no folder", folder.path() / "none" / "x.txt", 10, false, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string before = std::filesystem::exists(c.file) ? read_file(c.file) : "";
    std::string bytes(c.bytes, 'n');
    std::string error;
    EXPECT_EQ(write_whole(c.file, bytes, &error), c.written) << error;
    if (c.written) {
      EXPECT_EQ(read_file(c.file), bytes);
    } else {
      EXPECT_NE(error.find("cannot write " + c.file.string() + ": " + c.says), std::string::npos)
          << error;
      if (std::filesystem::exists(c.file.parent_path())) {
        EXPECT_EQ(read_file(c.file), before);
      }
    }
    // Iterating a folder that does not exist would throw, so the case in no folder is left out.
    if (std::filesystem::exists(c.file.parent_path())) {
      EXPECT_EQ(temporaries_in(c.file.parent_path()), 0);
    }
  }
}

TEST(WholeFile, GivesTheOrdinaryPermissionsOfANewFile) {
  program_run::TemporaryFolder folder;
  std::filesystem::path file = folder.path() / "place";
  std::string error;
  ASSERT_TRUE(write_whole(file, "x", &error)) << error;
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  // umask can only be read by setting it, so it is set to 0 and put back at once, before anything
  // else is created. With a mask of 022 the expected mode is 0644.
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
  EXPECT_EQ(new_file_mode(), 0666 & ~mask);
}

}  // namespace
}  // namespace files
