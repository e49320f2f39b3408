// The DOS side of the virtual PC: memory blocks, files, printing, the end of the program, and the
// host's explanation of a picture that failed to load.
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/machine_fault.h"
#include "platform/host/machine_state.h"

namespace host {

uint8_t* VirtualPc::allocated_bytes(uint16_t segment, uint16_t offset, uint32_t count,
                                    const char* service) {
  uint32_t linear = uint32_t{segment} * 16 + offset;
  if (offset + count > 0x10000 || !state_->memory.in_allocated_block(linear, count)) {
    machine_fault("%s: %u bytes at %04X:%04X are not inside a block from dos_allocate", service,
                  count, segment, offset);
  }
  return state_->memory.bytes() + linear;
}

// Every DOS service reports its function number (AH) to a test watching the machine.
void VirtualPc::dos_function(uint8_t function) {
  if (hooks.dos_called)
    hooks.dos_called(function);
}

void VirtualPc::dos_resize_program(uint16_t paragraphs) {
  dos_function(0x4A);
  state_->memory.resize_program(paragraphs);
}

bool VirtualPc::dos_allocate(uint16_t paragraphs, uint16_t* segment) {
  dos_function(0x48);
  state_->last_allocation_request = paragraphs;
  return state_->memory.allocate(paragraphs, segment);
}

uint8_t VirtualPc::far_read(uint16_t segment, uint16_t offset) {
  return *allocated_bytes(segment, offset, 1, "far_read");
}

bool VirtualPc::dos_open(const char* name, uint16_t* handle) {
  dos_function(0x3D);
  return state_->files.open(name, handle);
}

bool VirtualPc::dos_seek_end(uint16_t handle, uint32_t* size) {
  dos_function(0x42);
  return state_->files.seek_end(handle, size);
}

bool VirtualPc::dos_seek_start(uint16_t handle) {
  dos_function(0x42);
  return state_->files.seek_start(handle);
}

// Reads through a buffer so that only the bytes DOS really transfers must fit the block: the
// last chunk of a file is asked for in full but lands in a block sized to the file.
bool VirtualPc::dos_read(uint16_t handle, uint16_t segment, uint16_t count, uint16_t* bytes_read) {
  dos_function(0x3F);
  std::vector<uint8_t> buffer(count);
  uint16_t got = 0;
  if (!state_->files.read(handle, buffer.data(), count, &got))
    return false;
  std::memcpy(allocated_bytes(segment, 0, got, "dos_read"), buffer.data(), got);
  *bytes_read = got;
  return true;
}

void VirtualPc::dos_close(uint16_t handle) {
  dos_function(0x3E);
  state_->files.close(handle);
}

// DOS 09h: everything up to the '$'. The host's text streams end lines in '\n' alone.
void VirtualPc::dos_print(const char* text) {
  dos_function(0x09);
  const char* end = std::strchr(text, '$');
  if (!end)
    machine_fault("dos_print: the text has no '$' before its terminating 0");
  for (const char* c = text; c < end; ++c) {
    if (*c == '\r') {
      // CR LF ends a line; a CR alone (back to the line start) has no place in a stream.
      if (c + 1 < end && c[1] == '\n') {
        std::fputc('\n', state_->out);
        ++c;
      }
      continue;
    }
    std::fputc(*c, state_->out);
  }
  std::fflush(state_->out);
}

// DOS 4Ch: DOS closes the program's files; the machine stays as the program left it.
void VirtualPc::dos_exit(uint8_t return_code) {
  dos_function(0x4C);
  state_->files.close_all();
  throw DemoExit{return_code};
}

void VirtualPc::explain_load_failure(const char* name, LoadFailure why) {
  const State& s = *state_;
  const std::string& error = s.files.last_error();
  std::string reason;
  switch (why) {
    case LoadFailure::open:
      reason = "cannot open: " + error;
      break;
    case LoadFailure::size:
      reason = "cannot find its size: " + error;
      break;
    case LoadFailure::too_large:
      reason = "too large (" + std::to_string(s.files.last_size()) + " bytes)";
      break;
    case LoadFailure::too_short:
      reason = "too short (" + std::to_string(s.files.last_size()) + " bytes)";
      break;
    case LoadFailure::allocate:
      reason = "not enough memory (" + std::to_string(s.last_allocation_request) +
               " paragraphs wanted, " + std::to_string(s.memory.largest_free()) + " free)";
      break;
    case LoadFailure::rewind:
      reason = "cannot go back to its start: " + error;
      break;
    case LoadFailure::read:
      reason = "cannot read: " + error;
      break;
  }
  std::fprintf(s.err, "velmarin: %s: %s\n", name, reason.c_str());
  std::fflush(s.err);
}

}  // namespace host
