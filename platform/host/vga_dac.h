// The VGA palette DAC: 256 colours of 6-bit red, green and blue, written through an index port and
// a data port that takes red, green, blue in turn.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "pc/pc_layout.h"

namespace host {

// A DAC level (0-63) on the 0-255 scale every picture, frame and video of the demo uses: 63 maps
// to 255 and each level to the nearest 8-bit value, (v * 255 + 31) / 63.
constexpr uint8_t dac_level_8bit(uint8_t level) {
  return static_cast<uint8_t>((level * 255 + dac_channel_max / 2) / dac_channel_max);
}

// An 8-bit channel's light on an sRGB display, 0-1 (the sRGB curve undone).
inline double srgb_light(uint8_t value) {
  double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// How bright a DAC colour (6-bit channels) looks shown at 8 bits on an sRGB display: WCAG's
// relative luminance, 0-1, which the contrast checks and the flash rules measure.
inline double dac_relative_luminance(uint8_t red, uint8_t green, uint8_t blue) {
  return 0.2126 * srgb_light(dac_level_8bit(red)) + 0.7152 * srgb_light(dac_level_8bit(green)) +
         0.0722 * srgb_light(dac_level_8bit(blue));
}

// The 256 colours of `dac` (6-bit red, green, blue a colour) as pixels of one format:
// pack(r, g, b) gets the 8-bit channels and returns the pixel.
template <typename Pack>
constexpr auto dac_pixel_table(const std::array<uint8_t, dac_values>& dac, Pack pack) {
  std::array<decltype(pack(uint8_t{}, uint8_t{}, uint8_t{})), dac_colours> table{};
  for (size_t i = 0; i < dac_colours; ++i)
    table[i] = pack(dac_level_8bit(dac[i * 3]), dac_level_8bit(dac[i * 3 + 1]),
                    dac_level_8bit(dac[i * 3 + 2]));
  return table;
}

// The palette as a PNG holds it: 256 x (r, g, b), 8-bit.
constexpr std::array<uint8_t, dac_values> dac_palette_8bit(
    const std::array<uint8_t, dac_values>& dac) {
  std::array<uint8_t, dac_values> palette{};
  auto colours = dac_pixel_table(dac, [](uint8_t r, uint8_t g, uint8_t b) {
    return std::array<uint8_t, 3>{r, g, b};
  });
  for (size_t i = 0; i < dac_colours; ++i)
    for (size_t c = 0; c < 3; ++c)
      palette[i * 3 + c] = colours[i][c];
  return palette;
}

class VgaDac {
 public:
  // Port 3C8h: the colour the next data writes go to; the red, green, blue sequence restarts.
  void set_write_index(uint8_t index) {
    index_ = index;
    component_ = 0;
  }
  // Port 3C9h: the DAC keeps the low 6 bits; after blue the index moves on, 255 wrapping to 0.
  void write_data(uint8_t value) {
    values_[index_ * 3 + component_] = value & 0x3F;
    if (++component_ < 3)
      return;
    component_ = 0;
    ++index_;
  }
  uint8_t write_index() const { return index_; }
  // What a mode set does: every colour black, the index at 0.
  void clear() {
    values_.fill(0);
    set_write_index(0);
  }
  const std::array<uint8_t, dac_values>& values() const { return values_; }

 private:
  std::array<uint8_t, dac_values> values_{};
  uint8_t index_ = 0;
  uint8_t component_ = 0;  // 0 red, 1 green, 2 blue
};

}  // namespace host
