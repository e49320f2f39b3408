// DOS services the DOS program's own parts use beside those of pc/platform.h: the frame
// capture reports a failed close and the memory left free. Implemented in dos_services.cpp.
#pragma once

#include <stdint.h>

bool dos_close_checked(uint16_t handle);  // 3Eh; false when DOS reports a failure
uint16_t dos_largest_free_block();        // paragraphs, as 48h refusing a request reports them
