// The VGA palette DAC's write sequence.
#include "platform/host/vga_dac.h"

namespace host {

void VgaDac::write_data(uint8_t value) {
  values_[index_ * 3 + component_] = value & 0x3F;
  if (++component_ < 3)
    return;
  component_ = 0;
  ++index_;
}

void VgaDac::clear() {
  values_.fill(0);
  set_write_index(0);
}

}  // namespace host
