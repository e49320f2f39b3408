// String output on the host: byte by byte through port_out, so the machine sees, and its hooks
// report, exactly the writes a DOS OUTSB makes.
#include "frame/platform.h"

void port_out_bytes(uint16_t port, const uint8_t* bytes, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i)
    port_out(port, bytes[i]);
}
