// Palette programming: which colours each operation writes, in what order, and what it leaves.
#include "video/palette.h"

#include "content/palettes.h"
#include "pc/pc_layout.h"
#include "tests/support/machine_test.h"
#include "video/fades.h"

namespace {

// Checks palette operations from two sides: the colours the DAC ends up holding and the port
// writes that put them there. Tests of whole-palette operations first flood the DAC with one grey,
// so that an entry the operation skips still shows a known value. Recording starts only after the
// flood, which keeps those writes out of the counts. Each colour takes four port writes, so colour
// n of a sequence, counted from zero, begins at writes[n * 4].
class PaletteTest : public MachineTest {
 protected:
  void fill_dac(uint8_t value) {
    for (int index = 0; index < 256; ++index)
      write_colour(index, Colour{value, value, value});
  }
  std::array<uint8_t, 3> grey(uint8_t v) { return {v, v, v}; }
};

TEST_F(PaletteTest, SetPaletteProgramsZeroTo254ThenColourZeroBlackAndLeaves255) {
  fill_dac(7);
  auto& writes = record_port_writes();
  set_palette(finale_palette);
  for (int index = 1; index <= 254; ++index) {
    const Colour& c = finale_palette.colours[index];
    EXPECT_EQ(dac_colour(index), (std::array<uint8_t, 3>{c.red, c.green, c.blue})) << index;
  }
  EXPECT_EQ(dac_colour(0), grey(0));
  EXPECT_EQ(dac_colour(255), grey(7));
  // 256 colours written (0 twice), each as index, red, green, blue.
  ASSERT_EQ(writes.size(), 256u * 4);
  EXPECT_EQ(writes[0], (std::pair<uint16_t, uint8_t>{dac_write_index_port, 0}));
  // Indices 0 to 254 fill writes 0 to 1019, so entry 1020 opens the second write of colour 0.
  EXPECT_EQ(writes[255 * 4], (std::pair<uint16_t, uint8_t>{dac_write_index_port, 0}));
  EXPECT_EQ(fade_state.current.colours[100].red, 0);  // the fades' copy is not touched
}

TEST_F(PaletteTest, BlankPaletteBlacks255DownTo1AndLeavesColourZero) {
  fill_dac(9);
  auto& writes = record_port_writes();
  blank_palette();
  EXPECT_EQ(dac_colour(0), grey(9));
  for (int index = 1; index < 256; ++index)
    EXPECT_EQ(dac_colour(index), grey(0)) << index;
  ASSERT_EQ(writes.size(), 255u * 4);
  EXPECT_EQ(writes.front().second, 255);
  // The last of the 255 colours starts at 254 * 4 = 1016.
  EXPECT_EQ(writes[254 * 4].second, 1);
}

TEST_F(PaletteTest, WriteColourIsTheIndexThenRedGreenBlueOnTheDataPort) {
  auto& writes = record_port_writes();
  write_colour(200, Colour{11, 22, 33});
  // Comparing the whole sequence also fails on an extra or reordered write.
  const std::vector<std::pair<uint16_t, uint8_t>> wanted = {
      {dac_write_index_port, 200}, {dac_data_port, 11}, {dac_data_port, 22}, {dac_data_port, 33}};
  EXPECT_EQ(writes, wanted);
  EXPECT_EQ(dac_colour(200), (std::array<uint8_t, 3>{11, 22, 33}));
}

TEST(PaletteContent, ColourZeroIsBlackInAllThree) {
  for (const Palette* palette : {&opening_palette, &television_palette, &finale_palette}) {
    // The channels are unsigned, so the sum is zero only when each one is.
    EXPECT_EQ(palette->colours[0].red + palette->colours[0].green + palette->colours[0].blue, 0);
  }
}

}  // namespace
