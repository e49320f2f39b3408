// The CRT look drawn in software at one output size: the 320 x 200 screen as a VGA monitor of
// 1993 shows it (crt_model.h), into 32-bit 0xAARRGGBB pixels. Everything that depends only on
// the size is tabulated when the size is set, so that a picture costs a few table look-ups a
// channel: along each row the beam's drive is worked out once per screen row, to the DAC's 64
// levels; across the lines each output row takes its two nearest screen rows' drives and reads
// its light from a table of both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/pc_layout.h"

namespace look {

class CrtRenderer {
 public:
  // Prepares for pictures of `width` x `height` output pixels (each at least 1).
  void set_size(int width, int height);
  // The aperture grille on (the default) or off: a video's 4:2:0 colour, at half the rows' and
  // columns' resolution, would turn its one-pixel stripes into a beat of other colours.
  void set_grille(bool on);
  int width() const { return width_; }
  // The pixels last drawn into were changed by someone else: the next render draws all rows.
  void redraw_all() { drawn_ = false; }
  int height() const { return height_; }

  // Output rows first to end - 1 (both 0: none).
  struct Rows {
    int first = 0;
    int end = 0;
  };
  // Draws the screen bytes in the colours of `dac` (6-bit values) into rows of `pitch` bytes.
  // Drawing into the same pixels as the last call, only the rows the change since then reaches
  // are drawn again (those pixels must still hold what the last call left); returns them.
  Rows render(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac, uint32_t* pixels,
              size_t pitch);

 private:
  static constexpr int drive_levels = 64;
  static constexpr int light_steps = 65536;
  using RowTable = std::array<uint8_t, 2 * drive_levels * drive_levels>;  // dim, then lit

  struct Column {
    int index = 0;               // the source pixel under the column's centre
    float share[3] = {0, 0, 0};  // of pixels index - 1, index, index + 1
  };
  struct OutputRow {
    int row = 0;        // the screen row whose lines it lies on
    int neighbour = 0;  // the next nearest screen row, screen_height for none
    size_t table = 0;   // in tables_
  };

  void mark_changes(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac, bool whole);
  void drive_rows(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac);
  void glow(const std::array<std::array<float, 3>, dac_colours>& lights,
            const std::array<bool, dac_colours>& dark, const uint8_t* screen);

  int width_ = 0;
  int height_ = 0;
  bool grille_ = true;
  std::vector<Column> columns_;
  std::vector<OutputRow> rows_;
  std::vector<RowTable> tables_;
  std::vector<uint8_t> light_level_;  // light_steps + 1 entries: light to the nearest drive level
  std::vector<uint8_t> drives_;       // (screen_height + 1) rows of width_ x 3 drive levels
  std::vector<float> glow_ = std::vector<float>(size_t{screen_bytes} * 3);  // x 3 lights
  std::vector<float> blur_ = std::vector<float>(size_t{screen_bytes} * 3);  // across, first
  // The last picture drawn, where, and what changed since.
  bool drawn_ = false;
  std::vector<uint8_t> last_screen_ = std::vector<uint8_t>(screen_bytes);
  std::array<uint8_t, dac_values> last_dac_{};
  const uint32_t* last_pixels_ = nullptr;
  size_t last_pitch_ = 0;
  std::array<bool, screen_height> changed_{};       // screen rows
  std::array<bool, screen_height> lit_rows_{};      // screen rows with a pixel not black
  std::array<bool, screen_height> glowing_rows_{};  // rows the glow of a lit row reaches
  std::array<bool, screen_height> black_drives_{};  // rows of drives all 0
  std::array<bool, screen_height> dirty_{};  // rows of drives: changed rows and the glow's reach
};

}  // namespace look
