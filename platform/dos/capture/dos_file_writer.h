// Writing files through DOS (interrupt 21h 3Ch, 40h), for the frame-capture build only: the demo
// itself never writes a file. dos_close_checked (platform/dos/dos_extras.h) closes them.
#pragma once

#include <stdint.h>

bool dos_create(const char* name, uint16_t* handle);  // 3Ch, normal attributes, truncates
// 40h from DS:buffer or from segment:0000; true only when all `count` bytes were written.
bool dos_write_near(uint16_t handle, const uint8_t* buffer, uint16_t count);
bool dos_write_far(uint16_t handle, uint16_t segment, uint16_t count);
