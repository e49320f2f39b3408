// Every way a picture file can be wrong, for each of the eleven: the run ends before the mode set
// with return code 1 and one line that names the file and says what is wrong with it.
#include "system/picture_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "pc/pc_layout.h"
#include "run/demo.h"
#include "tests/support/machine_test.h"

namespace {

namespace fs = std::filesystem;

// Makes a file of the given size without writing any data: ftruncate extends it with a hole that
// reads as zeros, so even a file over 4 GiB takes hardly any disk space.
void sparse_file(const fs::path& path, uint64_t bytes) {
  fs::remove(path);
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(::ftruncate(fileno(file), static_cast<off_t>(bytes)), 0);
  std::fclose(file);
}

// One way to spoil a picture file. `make` gets a well-formed file and changes or replaces it;
// `reason` gives the text expected after the file's name in the error line. `needed` is the size
// the picture must have.
struct Hostile {
  const char* what;
  std::function<void(const fs::path& file, uint32_t needed)> make;
  std::function<std::string(uint32_t needed)> reason;
};

std::string fixed(const char* text) {
  return text;
}

// The size 0xFFFF0 is 65535 paragraphs of 16 bytes. A load takes bytes / 16 + 1 paragraphs, here
// 65536, which no longer fits in 16 bits.
const Hostile hostile_files[] = {
    {"missing", [](const fs::path& file, uint32_t) { fs::remove(file); },
     [](uint32_t) { return fixed("cannot open: No such file or directory"); }},
    {"empty", [](const fs::path& file, uint32_t) { sparse_file(file, 0); },
     [](uint32_t needed) { return "too short (0 bytes, needs " + std::to_string(needed) + ")"; }},
    {"one byte short",
     [](const fs::path& file, uint32_t needed) { fs::resize_file(file, needed - 1); },
     [](uint32_t needed) {
       return "too short (" + std::to_string(needed - 1) + " bytes, needs " +
              std::to_string(needed) + ")";
     }},
    {"a folder",
     [](const fs::path& file, uint32_t) {
       // The picture must go first, since a folder cannot be made under a name that a file holds;
       // the FIFO and the links below need the same.
       fs::remove(file);
       fs::create_directory(file);
     },
     [](uint32_t) { return fixed("cannot open: Is a directory"); }},
    {"a FIFO",
     [](const fs::path& file, uint32_t) {
       fs::remove(file);
       ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
     },
     [](uint32_t) { return fixed("not a regular file but a FIFO"); }},
    {"a device",
     [](const fs::path& file, uint32_t) {
       // A link reaches a character device without the privileges that making a device node needs.
       fs::remove(file);
       fs::create_symlink("/dev/zero", file);
     },
     [](uint32_t) { return fixed("not a regular file but a character device"); }},
    {"a dangling link",
     [](const fs::path& file, uint32_t) {
       // The target is never created. Opening follows the link, so the message is the same as for
       // a missing file.
       fs::remove(file);
       fs::create_symlink(file.parent_path() / "gone", file);
     },
     [](uint32_t) { return fixed("cannot open: No such file or directory"); }},
    {"too large for the paragraph count",
     [](const fs::path& file, uint32_t) { sparse_file(file, 0xFFFF0); },
     [](uint32_t) { return fixed("too large (1048560 bytes)"); }},
    {"4 GiB larger than DOS reports",
     [](const fs::path& file, uint32_t needed) { sparse_file(file, (uint64_t{1} << 32) + needed); },
     [](uint32_t needed) {
       // The low 32 bits of 4 GiB + `needed` are just `needed`, so the size looks right and the
       // excess shows only when the data is read.
       return "holds more than the " + std::to_string(needed) +
              " bytes its size gave: it grew while loading, or is 4 GiB or more";
     }},
};

using PictureFilesTest = MachineTest;

// Pairs each fault with each picture position and runs the whole demo on it, with the other
// pictures intact, so the line must name the one spoiled file.
TEST_F(PictureFilesTest, EachHostilePictureFileEndsTheRunWithOneLine) {
  ::alarm(120);  // a FIFO whose open or read blocked would hang the run: end the test instead
  for (const Hostile& hostile : hostile_files) {
    for (uint8_t position = 0; position < picture_count; ++position) {
      const char* name = picture_files[position].name;
      SCOPED_TRACE(std::string(name) + " " + hostile.what);
      // The folder is rebuilt for each run, because the last one may have left a folder, a FIFO or
      // a link under a picture's name, and writing through the link would miss the folder.
      fs::remove_all(directory);
      fs::create_directory(directory);
      write_all_pictures();
      hostile.make(directory / name, picture_bytes(position));

      // The error stream is shared by all runs and keeps growing, so only the text after this
      // point belongs to this run.
      size_t errors_before = errors().size();
      // A new clock and machine per run, so no video mode, open file or memory block carries over.
      host::VirtualClock run_clock;
      host::VirtualPc run_pc(run_clock, directory, out, err);
      std::string last_state;
      run_pc.hooks.state_entered = [&](uint64_t, const char* state) { last_state = state; };
      EXPECT_EQ(run_pc.run(demo_main), 1);
      // The whole new text is compared, so a second line would fail the test as well.
      EXPECT_EQ(errors().substr(errors_before), std::string("velmarin: ") + name + ": " +
                                                    hostile.reason(picture_bytes(position)) + "\n");
      // The last state entered shows how far the run came: no later state began.
      EXPECT_EQ(last_state, "loading");
      EXPECT_EQ(run_pc.video_mode(), video_mode_text);
      EXPECT_EQ(run_pc.open_files(), 0);
    }
  }
  ::alarm(0);
  // Checked once at the end, as the output stream too collects the text of every run.
  EXPECT_TRUE(output().empty()) << "no farewell after a failed load";
}

}  // namespace
