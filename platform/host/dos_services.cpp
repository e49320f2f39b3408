// The DOS services of pc/platform.h on the installed machine: memory blocks, files, printing,
// the end of the program, and the host's explanation of a picture that failed to load.
#include <cstring>
#include <string>

#include "content/pictures.h"
#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "platform/host/machine_fault.h"
#include "platform/host/machine_state.h"

namespace host {

uint8_t* allocated_bytes(MachineState& s, uint16_t segment, uint16_t offset, uint32_t count,
                         const char* service) {
  uint32_t linear = uint32_t{segment} * 16 + offset;
  if (offset + count > 0x10000 || !s.memory.in_allocated_block(linear, count)) {
    machine_fault("%s: %u bytes at %04X:%04X are not inside a block from dos_allocate", service,
                  count, segment, offset);
  }
  return s.memory.bytes() + linear;
}

namespace {

// Every DOS service reports its function number (AH) to a test watching the machine.
MachineState& dos_function(uint8_t function) {
  MachineState& s = installed_state();
  if (s.hooks.dos_called)
    s.hooks.dos_called(function);
  return s;
}

// What the scene reads of a picture file of the demo, by its name; 0 for any other name.
uint32_t bytes_needed(const char* name) {
  for (uint8_t position = 0; position < picture_count; ++position) {
    if (std::strcmp(picture_files[position].name, name) == 0)
      return picture_bytes(position);
  }
  return 0;
}

// The size as DOS reported it, and the real one where DOS could not hold it in 32 bits.
std::string size_text(const DosFiles& files) {
  std::string text = std::to_string(files.last_real_size()) + " bytes";
  if (files.last_real_size() != files.last_size())
    text += ", which DOS reports as " + std::to_string(files.last_size());
  return text;
}

}  // namespace

}  // namespace host

using host::dos_function;
using host::MachineState;

void dos_resize_program(uint16_t paragraphs) {
  dos_function(0x4A).memory.resize_program(paragraphs);
}

bool dos_allocate(uint16_t paragraphs, uint16_t* segment) {
  MachineState& s = dos_function(0x48);
  s.last_allocation_request = paragraphs;
  return s.memory.allocate(paragraphs, segment);
}

uint8_t far_read(uint16_t segment, uint16_t offset) {
  return *host::allocated_bytes(host::installed_state(), segment, offset, 1, "far_read");
}

bool dos_open(const char* name, uint16_t* handle) {
  return dos_function(0x3D).files.open(name, handle);
}

bool dos_seek_end(uint16_t handle, uint32_t* size) {
  return dos_function(0x42).files.seek_end(handle, size);
}

bool dos_seek_start(uint16_t handle) {
  return dos_function(0x42).files.seek_start(handle);
}

// DOS reads into memory without looking at its blocks; this machine stops at the end of the
// block the destination lies in, so that a file larger than the block it was given fills the
// block and no more. A destination outside every block is the demo's fault.
bool dos_read(uint16_t handle, uint16_t segment, uint16_t count, uint16_t* bytes_read) {
  MachineState& s = dos_function(0x3F);
  uint32_t linear = uint32_t{segment} * 16;
  uint32_t room = 0;
  if (!s.memory.room_in_block(linear, &room)) {
    host::machine_fault("dos_read: %04X:0000 is not inside a block from dos_allocate", segment);
  }
  if (s.hooks.dos_read_asked)
    s.hooks.dos_read_asked(count, room);
  uint16_t wanted = room < count ? static_cast<uint16_t>(room) : count;
  return s.files.read(handle, s.memory.bytes() + linear, wanted, bytes_read);
}

void dos_close(uint16_t handle) {
  dos_function(0x3E).files.close(handle);
}

// DOS 09h: everything up to the '$'. The host's text streams end lines in '\n' alone.
void dos_print(const char* text) {
  MachineState& s = dos_function(0x09);
  const char* end = std::strchr(text, '$');
  if (!end)
    host::machine_fault("dos_print: the text has no '$' before its terminating 0");
  for (const char* c = text; c < end; ++c) {
    if (*c == '\r') {
      // CR LF ends a line; a CR alone (back to the line start) has no place in a stream.
      if (c + 1 < end && c[1] == '\n') {
        std::fputc('\n', s.out);
        ++c;
      }
      continue;
    }
    std::fputc(*c, s.out);
  }
  std::fflush(s.out);
}

// DOS 4Ch: DOS closes the program's files; the machine stays as the program left it.
void dos_exit(uint8_t return_code) {
  dos_function(0x4C).files.close_all();
  throw host::DemoExit{return_code};
}

void explain_load_failure(const char* name, LoadFailure why) {
  const MachineState& s = host::installed_state();
  const host::DosFiles& files = s.files;
  const std::string& error = files.last_error();
  std::string reason;
  switch (why) {
    case LoadFailure::open:
      reason = files.last_open_refused() ? error : "cannot open: " + error;
      break;
    case LoadFailure::size:
      reason = "cannot find its size: " + error;
      break;
    case LoadFailure::too_large:
      reason = "too large (" + host::size_text(files) + ")";
      break;
    case LoadFailure::too_short:
      reason = "too short (" + host::size_text(files);
      if (uint32_t needed = host::bytes_needed(name))
        reason += ", needs " + std::to_string(needed);
      reason += ")";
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
    case LoadFailure::more_than_size:
      reason = "holds more than the " + std::to_string(files.last_size()) +
               " bytes its size gave: it grew while loading, or is 4 GiB or more";
      break;
    case LoadFailure::less_than_size:
      reason = "holds fewer than the " + std::to_string(files.last_size()) +
               " bytes its size gave: it shrank while loading";
      break;
  }
  std::fprintf(s.err, "velmarin: %s: %s\n", name, reason.c_str());
  std::fflush(s.err);
}
