// Temporary names beside a file: they must fit wherever the file's own name fits.
#include "programs/record/temporary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/program_run.h"

namespace record {
namespace {

// Holds temporary names to the 255 bytes one file name may have, first in the pattern built from a
// name and tag, then by creating a real file beside the target. The last check pins the exact form
// for a short name.
TEST(TemporaryFile, ANameThatFitsGetsATemporaryThatFits) {
  program_run::TemporaryFolder folder;
  struct Case {
    std::string name;
    std::string tag;
  };
  // The second name has 254 bytes; a leading dot and ".XXXXXX" would make it 262, so it has to be
  // shortened.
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
    // 0xC3 is the first byte of "é" in UTF-8; a dot right after it means the second byte was cut
    // off.
    EXPECT_EQ(name.find("\xC3."), std::string::npos) << "a character cut in two";
    std::filesystem::path temporary;
    std::string error;
    // The descriptor comes back open and the file outlasts its closing, so each round closes one
    // and removes the other.
    int descriptor = create_temporary_beside(file, &temporary, &error, c.tag);
    ASSERT_GE(descriptor, 0) << error;
    close(descriptor);
    EXPECT_TRUE(std::filesystem::exists(temporary));
    std::filesystem::remove(temporary);
  }
  EXPECT_EQ(temporary_pattern(folder.path() / "run.mkv", "").filename(), ".run.mkv.XXXXXX");
}

}  // namespace
}  // namespace record
