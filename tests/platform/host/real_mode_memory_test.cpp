// DOS memory blocks: the program owns all conventional memory until it shrinks, first-fit
// allocation after it, and far reads held to allocated blocks.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "pc/pc_layout.h"
#include "tests/support/machine_test.h"

namespace {

constexpr uint16_t program = 0x0800;
// Everything from the program's segment up to the screen, in 16-byte paragraphs. With the screen
// at A000 that is 0xA000 - 0x0800 = 0x9800, or 38912 paragraphs.
constexpr uint16_t all_paragraphs = screen_segment - program;

using MemoryTest = MachineTest;

// The same one-paragraph request is made on both sides of the resize, so only the shrink can
// explain its success. The first block then starts directly after the program's, with no paragraph
// lost between them.
TEST_F(MemoryTest, NothingCanBeAllocatedBeforeTheProgramShrinks) {
  uint16_t segment = 0;
  EXPECT_EQ(pc.free_paragraphs(), 0);
  EXPECT_FALSE(dos_allocate(1, &segment));
  dos_resize_program(program_paragraphs);
  EXPECT_EQ(pc.free_paragraphs(), all_paragraphs - program_paragraphs);
  ASSERT_TRUE(dos_allocate(1, &segment));
  EXPECT_EQ(segment, program + program_paragraphs);
}

TEST_F(MemoryTest, BlocksFollowOneAnotherUntilMemoryRunsOut) {
  dos_resize_program(program_paragraphs);
  uint16_t first = 0, second = 0, rest = 0, none = 0;
  ASSERT_TRUE(dos_allocate(3501, &first));
  ASSERT_TRUE(dos_allocate(850, &second));
  EXPECT_EQ(first, program + program_paragraphs);
  EXPECT_EQ(second, first + 3501);
  uint16_t left = pc.free_paragraphs();
  EXPECT_EQ(left, all_paragraphs - program_paragraphs - 3501 - 850);

  // One paragraph too many must fail outright rather than be cut down to fit. Asking for exactly
  // what is left then succeeds, and that block ends where the screen begins.
  EXPECT_FALSE(dos_allocate(left + 1, &none));
  EXPECT_EQ(pc.free_paragraphs(), left) << "a failed allocation must take nothing";
  ASSERT_TRUE(dos_allocate(left, &rest));
  EXPECT_EQ(rest + left, screen_segment);
  EXPECT_EQ(pc.free_paragraphs(), 0);
  EXPECT_FALSE(dos_allocate(1, &none));
}

TEST_F(MemoryTest, AllocationFillsTheFirstGapThatFits) {
  dos_resize_program(program_paragraphs);
  uint16_t block = 0, small = 0, later = 0;
  ASSERT_TRUE(dos_allocate(10, &block));
  dos_resize_program(8100);  // leaves 92 paragraphs between the program and the block
  dos_resize_program(9000);  // cannot grow: the block is in the way, so nothing changes
  ASSERT_TRUE(dos_allocate(100, &later));
  EXPECT_EQ(later, block + 10) << "100 paragraphs do not fit the 92-paragraph gap";
  // An exact fit counts as fitting. The gap is still free after the larger request skipped it, so
  // this later block lies below the earlier ones.
  ASSERT_TRUE(dos_allocate(92, &small));
  EXPECT_EQ(small, program + 8100);
}

TEST_F(MemoryTest, FarReadsSeeWhatDosReadWrote) {
  write_pattern_file("velmarin.001", 40);
  dos_resize_program(program_paragraphs);
  uint16_t segment = 0, handle = 0, got = 0;
  ASSERT_TRUE(dos_allocate(3, &segment));
  ASSERT_TRUE(dos_open("velmarin.001", &handle));
  ASSERT_TRUE(dos_read(handle, segment, 56000, &got));
  EXPECT_EQ(got, 40);
  EXPECT_EQ(far_read(segment, 0), 0);
  EXPECT_EQ(far_read(segment, 39), pattern_byte(39, 0));
  // Two paragraphs on is 32 bytes, so offset 7 there is byte 2 * 16 + 7 = 39 of the block, the
  // last one the file supplied.
  EXPECT_EQ(far_read(segment + 2, 7), pattern_byte(39, 0))
      << "segment:offset pairs name the same bytes";
  // Three paragraphs hold 48 bytes and the file fills 40, so offsets 40 to 47 still read as zero.
  EXPECT_EQ(far_read(segment, 47), 0) << "the block's last byte";
}

struct FarAccess {
  const char* what;
  // Signed, so that a case can also reach below the block.
  int16_t segment_delta;  // from the block's segment
  uint16_t offset;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FarAccess.
void PrintTo(const FarAccess& access, std::ostream* out) {
  *out << access.what;
}

// MemoryTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FarReadBoundsTest : public MemoryTest, public ::testing::WithParamInterface<FarAccess> {};

TEST_P(FarReadBoundsTest, ReadingOutsideEveryBlockAborts) {
  dos_resize_program(program_paragraphs);
  uint16_t segment = 0;
  ASSERT_TRUE(dos_allocate(2, &segment));
  const FarAccess& access = GetParam();
  // The sum is an int and is cut back to a 16-bit segment. For the screen case, 0x2800 + 0x7800 =
  // 0xA000, which relies on the block starting at 0x2800.
  EXPECT_DEATH(far_read(static_cast<uint16_t>(segment + access.segment_delta), access.offset),
               "far_read: .* not inside a block from dos_allocate");
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, FarReadBoundsTest,
    ::testing::Values(FarAccess{"just past the end", 0, 32}, FarAccess{"next paragraph", 2, 0},
                      FarAccess{"the program's own block", -1, 15},
                      FarAccess{"the screen", static_cast<int16_t>(screen_segment - 0x2800), 0},
                      FarAccess{"offset far past", 0, 0xFFFF}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique. "next paragraph" becomes "next_paragraph".
      for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// DOS itself would write on past a block; this machine stops there, so that a file larger than
// the block it was given shows as a read that filled the block, not as memory overwritten.
TEST_F(MemoryTest, DosReadStopsAtTheEndOfItsBlock) {
  write_pattern_file("velmarin.002", 100);
  dos_resize_program(program_paragraphs);
  uint16_t first = 0, second = 0, handle = 0, got = 0;
  ASSERT_TRUE(dos_allocate(2, &first));
  ASSERT_TRUE(dos_allocate(1, &second));
  ASSERT_TRUE(dos_open("velmarin.002", &handle));
  ASSERT_TRUE(dos_read(handle, first, 56000, &got));
  EXPECT_EQ(got, 32);
  // Byte 31 is the last of the block's 2 * 16 bytes: paragraph 1, offset 15.
  EXPECT_EQ(far_read(first + 1, 15), pattern_byte(31, 0));
  EXPECT_EQ(far_read(second, 0), 0) << "the next block is untouched";
  ASSERT_TRUE(dos_read(handle, first + 1, 56000, &got));
  EXPECT_EQ(got, 16) << "from inside a block, what is left of it";
  // The file position moved on only by the 32 bytes delivered, not the 56000 asked for, so this
  // read begins at file byte 32.
  EXPECT_EQ(far_read(first + 1, 0), pattern_byte(32, 0));
  // Only 48 of the file's 100 bytes are consumed by now, so the zero count comes from the block's
  // end, not the file's. The call still succeeds, whereas a segment within the program's own
  // memory aborts.
  ASSERT_TRUE(dos_read(handle, second + 1, 56000, &got));
  EXPECT_EQ(got, 0) << "at the very end of a block there is no room";
  EXPECT_DEATH(dos_read(handle, 0x1000, 16, &got), "dos_read: 1000:0000 is not inside a block");
}

}  // namespace
