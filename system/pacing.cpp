// Frame pacing on the VGA's input status register.
#include "system/pacing.h"

#include "pc/pc_layout.h"
#include "pc/platform.h"

static bool in_retrace() {
  return (port_in(input_status_port) & retrace_bit) != 0;
}

void wait_retrace() {
  // Leave a retrace already under way first, so that every call waits for a fresh one.
  while (in_retrace()) {
  }
  while (!in_retrace()) {
  }
}
