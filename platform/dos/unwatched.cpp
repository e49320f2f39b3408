// VELMARIN.COM itself: nothing watches the demo, the hardware's values reach it as they are.
#include "platform/dos/program_watch.h"

uint8_t input_status_seen(uint8_t status) {
  return status;
}

void program_ending(uint8_t) {}
