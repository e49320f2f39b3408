// DOS file services on real files: sizes, chunked reads, the end of a file, refused names, the
// handle limit, and the one-line explanation of a failed load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/machine_test.h"

namespace {

class DosFilesTest : public MachineTest {
 protected:
  // A DOS program starts out owning the memory above it, so it must shrink its own block before
  // dos_allocate has anything to give.
  DosFilesTest() { dos_resize_program(program_paragraphs); }

  uint16_t open(const char* name) {
    uint16_t handle = 0;
    // ASSERT works only in functions returning void, so a failed open is recorded here and the
    // test carries on.
    EXPECT_TRUE(dos_open(name, &handle)) << name;
    return handle;
  }
};

struct ChunkCase {
  uint32_t size;
  std::vector<uint16_t> reads;  // what each 56000-byte read reports, up to the first short one
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its size instead
// of dumping the struct's bytes.
void PrintTo(const ChunkCase& c, std::ostream* out) {
  *out << c.size << " bytes";
}

class ChunkedReadTest : public DosFilesTest, public ::testing::WithParamInterface<ChunkCase> {};

// The loader's sequence: size, a block of size / 16 + 1 paragraphs, 56000-byte chunks 3500
// paragraphs apart until one comes back short.
TEST_P(ChunkedReadTest, ReadsTheWholeFileInChunks) {
  const ChunkCase& c = GetParam();
  write_pattern_file("velmarin.003", c.size);
  uint16_t handle = open("velmarin.003");
  uint32_t size = 0;
  ASSERT_TRUE(dos_seek_end(handle, &size));
  EXPECT_EQ(size, c.size);
  uint16_t block = 0;
  // The extra paragraph covers a partial last one and keeps the request above zero for an empty
  // file: 120000 bytes ask for 7501 paragraphs, 0 bytes for 1.
  ASSERT_TRUE(dos_allocate(static_cast<uint16_t>(size / 16 + 1), &block));
  ASSERT_TRUE(dos_seek_start(handle));

  std::vector<uint16_t> reads;
  // Starts as a full chunk so that the loop reads at least once, even from an empty file.
  uint16_t got = 56000;
  // 3500 paragraphs of 16 bytes are exactly 56000 bytes, so the chunks lie end to end. A file of
  // exactly 56000 bytes needs a second read, which reports 0, before the loop can stop.
  for (uint16_t segment = block; got == 56000; segment += 3500) {
    ASSERT_TRUE(dos_read(handle, segment, 56000, &got));
    reads.push_back(got);
  }
  EXPECT_EQ(reads, c.reads);
  // Samples both ends, the middle and the two sides of the chunk boundary. For size 0 the last
  // entry wraps to 4294967295, and the check below skips it with the rest.
  for (uint32_t at : {uint32_t{0}, c.size / 2, uint32_t{55999}, uint32_t{56000}, c.size - 1}) {
    if (at >= c.size)
      continue;
    // Byte 55999 is at block + 3499, offset 15, and byte 56000 at block + 3500, offset 0.
    EXPECT_EQ(far_read(static_cast<uint16_t>(block + at / 16), at % 16), pattern_byte(at, 0)) << at;
  }
  ASSERT_TRUE(dos_read(handle, block, 56000, &got));
  EXPECT_EQ(got, 0) << "a read at the end of the file reports 0";
}

// 56000 and 56001 stand on either side of the point where a second read first brings data.
INSTANTIATE_TEST_SUITE_P(Sizes, ChunkedReadTest,
                         ::testing::Values(ChunkCase{0, {0}}, ChunkCase{1, {1}},
                                           ChunkCase{32000, {32000}}, ChunkCase{56000, {56000, 0}},
                                           ChunkCase{56001, {56000, 1}},
                                           ChunkCase{120000, {56000, 56000, 8000}}));

TEST_F(DosFilesTest, SeekStartRereadsFromTheBeginning) {
  write_pattern_file("velmarin.004", 100);
  uint16_t handle = open("velmarin.004");
  uint16_t block = 0, got = 0;
  ASSERT_TRUE(dos_allocate(7, &block));
  ASSERT_TRUE(dos_read(handle, block, 60, &got));
  ASSERT_TRUE(dos_read(handle, block, 60, &got));
  // The first read took 60 of the 100 bytes. The second wrote over it at the same address, so the
  // block now begins with byte 60 of the file.
  EXPECT_EQ(got, 40);
  EXPECT_EQ(far_read(block, 0), pattern_byte(60, 0));
  ASSERT_TRUE(dos_seek_start(handle));
  ASSERT_TRUE(dos_read(handle, block, 60, &got));
  EXPECT_EQ(got, 60);
  EXPECT_EQ(far_read(block, 0), 0);
}

TEST_F(DosFilesTest, NamesAreFoundIgnoringCase) {
  // Upper case on disk and lower case in the call: on a case-sensitive host only the DOS lookup
  // can match them.
  write_pattern_file("VELMARIN.005", 3);
  uint16_t handle = open("velmarin.005");
  uint32_t size = 0;
  ASSERT_TRUE(dos_seek_end(handle, &size));
  EXPECT_EQ(size, 3u);
}

class RefusedNameTest : public DosFilesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedNameTest, NamesWithAFolderPartAreRefused) {
  std::filesystem::create_directory(directory / "sub");
  // The file exists in both places, so a refusal of sub/velmarin.001 or ./velmarin.001 cannot be
  // put down to a missing file.
  write_pattern_file("sub/velmarin.001", 10);
  write_pattern_file("velmarin.001", 10);
  uint16_t handle = 0;
  EXPECT_FALSE(dos_open(GetParam(), &handle));
  EXPECT_EQ(pc.open_files(), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values("sub/velmarin.001", "sub\\velmarin.001",
                                           "../velmarin.001", "./velmarin.001", "..",
                                           "c:velmarin.001", "/etc/passwd", ""));

TEST_F(DosFilesTest, FifteenFilesCanBeOpenAtOnce) {
  write_pattern_file("velmarin.006", 1);
  std::vector<uint16_t> handles;
  for (int i = 0; i < 15; ++i)
    handles.push_back(open("velmarin.006"));
  // DOS keeps handles 0 to 4 for its standard devices, so the fifteen files get 5 to 19.
  EXPECT_EQ(handles.front(), 5);
  EXPECT_EQ(handles.back(), 19);
  uint16_t extra = 0;
  EXPECT_FALSE(dos_open("velmarin.006", &extra));
  explain_load_failure("velmarin.006", LoadFailure::open);
  EXPECT_EQ(errors(), "velmarin: velmarin.006: cannot open: Too many open files\n");

  dos_close(handles[3]);
  EXPECT_EQ(pc.open_files(), 14);
  // With all the others still open, handle 8 is the only one free to give.
  EXPECT_EQ(open("velmarin.006"), handles[3]) << "the freed handle is given again";
}

TEST_F(DosFilesTest, ClosedAndUnknownHandlesFail) {
  write_pattern_file("velmarin.007", 5);
  uint16_t handle = open("velmarin.007");
  dos_close(handle);
  uint32_t size = 0;
  uint16_t got = 0, block = 0;
  // A real block as the target, so that the read below can fail only because of its handle.
  ASSERT_TRUE(dos_allocate(1, &block));
  EXPECT_FALSE(dos_seek_end(handle, &size));
  EXPECT_FALSE(dos_seek_start(handle));
  EXPECT_FALSE(dos_read(handle, block, 5, &got));
  EXPECT_FALSE(dos_seek_end(0, &size)) << "standard input is not a file of the program";
  // One past 19, the highest handle that fifteen open files reach.
  EXPECT_FALSE(dos_seek_end(20, &size));
}

TEST_F(DosFilesTest, AFolderIsNotAFile) {
  std::filesystem::create_directory(directory / "velmarin.008");
  uint16_t handle = 0;
  EXPECT_FALSE(dos_open("velmarin.008", &handle));
  explain_load_failure("velmarin.008", LoadFailure::open);
  EXPECT_EQ(errors(), "velmarin: velmarin.008: cannot open: Is a directory\n");
}

// Each step of a failed load, with what made it fail, gives one line. A short picture file of
// the demo is told what its scene needs; any other name only its size.
TEST_F(DosFilesTest, LoadFailuresAreExplainedInOneLine) {
  uint16_t handle = 0;
  EXPECT_FALSE(dos_open("velmarin.007", &handle));
  explain_load_failure("velmarin.007", LoadFailure::open);

  write_pattern_file("velmarin.009", 12345);
  handle = open("velmarin.009");
  uint32_t size = 0;
  // The sizes in the next five messages come from this call, not from the names: other.009 is
  // never created, yet its line says 12345 bytes.
  ASSERT_TRUE(dos_seek_end(handle, &size));
  // The file is not really at fault in these ways; each kind of failure is passed in directly to
  // check its wording.
  explain_load_failure("velmarin.009", LoadFailure::too_short);
  explain_load_failure("velmarin.009", LoadFailure::too_large);
  explain_load_failure("velmarin.009", LoadFailure::more_than_size);
  explain_load_failure("velmarin.009", LoadFailure::less_than_size);
  explain_load_failure("other.009", LoadFailure::too_short);

  uint16_t block = 0;
  // 40000 paragraphs are 640000 bytes, more than the 30720 paragraphs the message reports free.
  EXPECT_FALSE(dos_allocate(40000, &block));
  explain_load_failure("velmarin.009", LoadFailure::allocate);

  // Makes the handle stale, so that the size and read steps below fail with a bad descriptor.
  dos_close(handle);
  EXPECT_FALSE(dos_seek_end(handle, &size));
  explain_load_failure("velmarin.009", LoadFailure::size);
  uint16_t got = 0;
  ASSERT_TRUE(dos_allocate(1, &block));
  EXPECT_FALSE(dos_read(handle, block, 10, &got));
  explain_load_failure("velmarin.009", LoadFailure::read);

  // The messages pile up in the order of the calls, so moving a step above means moving its line
  // here.
  EXPECT_EQ(errors(),
            "velmarin: velmarin.007: cannot open: No such file or directory\n"
            "velmarin: velmarin.009: too short (12345 bytes, needs 17222)\n"
            "velmarin: velmarin.009: too large (12345 bytes)\n"
            "velmarin: velmarin.009: holds more than the 12345 bytes its size gave: it grew while "
            "loading, or is 4 GiB or more\n"
            "velmarin: velmarin.009: holds fewer than the 12345 bytes its size gave: it shrank "
            "while loading\n"
            "velmarin: other.009: too short (12345 bytes)\n"
            "velmarin: velmarin.009: not enough memory (40000 paragraphs wanted, 30720 free)\n"
            "velmarin: velmarin.009: cannot find its size: Bad file descriptor\n"
            "velmarin: velmarin.009: cannot read: Bad file descriptor\n");
}

// DOS gives a file's size in 32 bits; of a file of 4 GiB or more it reports the rest.
TEST_F(DosFilesTest, SizesFrom4GiBOnAreReportedModulo4GiB) {
  FILE* file = std::fopen((directory / "velmarin.001").c_str(), "wb");
  ASSERT_EQ(::ftruncate(fileno(file), (off_t{1} << 32) + 100), 0);  // sparse: nothing written
  std::fclose(file);
  uint16_t handle = open("velmarin.001");
  uint32_t size = 0;
  ASSERT_TRUE(dos_seek_end(handle, &size));
  // 4294967396 less 4294967296 leaves 100, and the message below must give both the real size and
  // this one.
  EXPECT_EQ(size, 100u);
  explain_load_failure("velmarin.001", LoadFailure::too_short);
  EXPECT_EQ(errors(),
            "velmarin: velmarin.001: too short (4294967396 bytes, which DOS reports as 100, needs "
            "3410)\n");
}

}  // namespace
