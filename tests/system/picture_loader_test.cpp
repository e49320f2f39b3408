// load_picture: the paragraphs it allocates, its chunked reads, and the order of its failures.
#include "system/picture_loader.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "content/pictures.h"
#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "tests/support/machine_test.h"

namespace {

class PictureLoaderTest : public MachineTest {
 protected:
  void SetUp() override { dos_resize_program(program_paragraphs); }
  std::vector<uint8_t>& record_dos_calls() {
    pc.hooks.dos_called = [this](uint8_t function) { dos_calls.push_back(function); };
    return dos_calls;
  }
  int reads() const {
    return static_cast<int>(std::count(dos_calls.begin(), dos_calls.end(), 0x3F));
  }
  std::vector<uint8_t> dos_calls;
};

TEST_F(PictureLoaderTest, ParagraphsAndReads) {
  struct Case {
    size_t bytes;
    uint16_t paragraphs;
    int reads;
  };
  const Case cases[] = {
      {0, 1, 1},         // an empty file still gets one paragraph
      {17222, 1077, 1},  // a channel picture: exactly the paragraphs it touches
      {32000, 2001, 1},  // the upper finale picture, a multiple of 16: one to spare
      {55999, 3500, 1}, {56000, 3501, 2},  // a full first chunk: a second read returns 0
      {56001, 3501, 2}, {112000, 7001, 3}, {120000, 7501, 3},
  };
  for (const Case& c : cases) {
    std::string name = "picture-" + std::to_string(c.bytes);
    write_pattern_file(name, c.bytes, 11);
    uint16_t free_before = pc.free_paragraphs();
    record_dos_calls().clear();
    int reads_past_the_block = 0;
    pc.hooks.dos_read_asked = [&](uint16_t asked, uint32_t room) {
      reads_past_the_block += asked > room;
    };
    Picture picture = load_picture(name.c_str(), 0);
    SCOPED_TRACE(name);
    EXPECT_EQ(reads_past_the_block, 0) << "no read asks for more than is left of the block";
    EXPECT_EQ(free_before - pc.free_paragraphs(), c.paragraphs);
    EXPECT_EQ(reads(), c.reads);
    EXPECT_EQ(pc.open_files(), 0);
    // Every byte lands where it belongs, across chunk boundaries too.
    for (size_t i = 0; i < c.bytes; i += 997) {
      ASSERT_EQ(far_read(static_cast<uint16_t>(picture.segment + i / 16), i % 16),
                pattern_byte(i, 11))
          << "byte " << i;
    }
    if (c.bytes > 0) {
      size_t last = c.bytes - 1;
      EXPECT_EQ(far_read(static_cast<uint16_t>(picture.segment + last / 16), last % 16),
                pattern_byte(last, 11));
    }
  }
}

TEST_F(PictureLoaderTest, ServicesInTheirOrder) {
  write_pattern_file("logo", picture_bytes(logo_picture));
  auto& calls = record_dos_calls();
  load_picture("logo", picture_bytes(logo_picture));
  // open, size, allocate, rewind, read, close
  EXPECT_EQ(calls, (std::vector<uint8_t>{0x3D, 0x42, 0x48, 0x42, 0x3F, 0x3E}));
}

TEST_F(PictureLoaderTest, FailuresEndWithReturnCodeOneAndOneLineNamingTheFile) {
  struct Case {
    const char* what;
    size_t bytes;  // the file written; SIZE_MAX: none
    uint32_t needed;
    const char* said;  // part of the explanation
  };
  const Case cases[] = {
      {"missing", SIZE_MAX, 0, "velmarin.007"},
      {"short", 100, picture_bytes(logo_picture), "short"},
      {"too large for the paragraph count", 0xFFFF0, 0, "large"},
      {"larger than memory", 600000, 0, "memory"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(directory / "velmarin.007");
    if (c.bytes != SIZE_MAX) {
      // Sparse is fine: only the size matters before the allocation fails.
      FILE* file = std::fopen((directory / "velmarin.007").c_str(), "wb");
      ASSERT_EQ(::ftruncate(fileno(file), static_cast<off_t>(c.bytes)), 0);
      std::fclose(file);
    }
    size_t errors_before = errors().size();
    std::string what = c.what;
    try {
      load_picture("velmarin.007", c.needed);
      ADD_FAILURE() << what << ": loaded";
    } catch (const host::DemoExit& exit) {
      EXPECT_EQ(exit.return_code, 1) << what;
    }
    std::string said = errors().substr(errors_before);
    EXPECT_NE(said.find("velmarin.007"), std::string::npos) << what << ": " << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << what << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << what << ": " << said;
    EXPECT_TRUE(output().empty());
  }
}

// The file changes between the size and the read: the load fails as any other, and no byte lands
// outside the block the size asked for (the machine would abort).
TEST_F(PictureLoaderTest, AFileThatChangesSizeWhileLoadingIsRefused) {
  const std::string grew =
      "velmarin: logo: holds more than the 3410 bytes its size gave: it grew while loading, or is "
      "4 GiB or more\n";
  const std::string shrank =
      "velmarin: logo: holds fewer than the 3410 bytes its size gave: it shrank while loading\n";
  struct Case {
    const char* what;
    long change;  // bytes added to the 3410 once the size is known; negative: taken away
    const std::string& said;
  };
  const Case cases[] = {
      {"one byte more", 1, grew},          {"more than the spare paragraph", 100, grew},
      {"more than a chunk", 200000, grew}, {"one byte less", -1, shrank},
      {"emptied", -3410, shrank},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_pattern_file("logo", 3410);
    uint16_t free_before = pc.free_paragraphs();
    pc.hooks.dos_called = [&](uint8_t function) {
      if (function == 0x48)  // the allocation: the size has been taken
        std::filesystem::resize_file(directory / "logo", 3410 + c.change);
    };
    size_t errors_before = errors().size();
    EXPECT_EQ(exit_code_of([] { load_picture("logo", 3410); }), 1);
    EXPECT_EQ(errors().substr(errors_before), c.said);
    EXPECT_EQ(free_before - pc.free_paragraphs(), 3410 / 16 + 1);
    EXPECT_EQ(pc.open_files(), 0);
  }
}

TEST_F(PictureLoaderTest, AllocationFailsUnlessTheProgramBlockWasShrunk) {
  host::VirtualClock other_clock;
  host::VirtualPc unshrunk(other_clock, directory, out, err);
  host::install_machine(&unshrunk);
  write_pattern_file("logo", picture_bytes(logo_picture));
  try {
    load_picture("logo", picture_bytes(logo_picture));
    ADD_FAILURE() << "loaded without memory";
  } catch (const host::DemoExit& exit) {
    EXPECT_EQ(exit.return_code, 1);
  }
  host::install_machine(&pc);
  EXPECT_NE(errors().find("memory"), std::string::npos) << errors();
}

}  // namespace
