// The VGA palette DAC: 256 colours of 6-bit red, green and blue, written through an index port and
// a data port that takes red, green, blue in turn.
#pragma once

#include <array>
#include <cstdint>

#include "pc/pc_layout.h"

namespace host {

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
