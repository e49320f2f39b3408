// The fixture's machine, folder, streams and record resets.
#include "tests/support/machine_test.h"

#include <cstdlib>
#include <fstream>

#include "frame/pc_layout.h"
#include "frame/picture_files.h"
#include "frame/picture_loader.h"
#include "frame/platform.h"
#include "frame/run_order.h"

namespace fs = std::filesystem;

// The pattern repeats after 251 bytes, which shares no factor with 16-byte paragraphs or 320-byte
// rows, so data shifted by one of those reads differently: with seed 0, byte 0 is 0 and byte 16 is
// 112.
uint8_t pattern_byte(size_t index, uint8_t seed) {
  return static_cast<uint8_t>((index * 7 + seed) % 251);
}

// Members are initialised in the order the class declares them, so the folder and the null buffer
// fields are ready before the path, the streams and the machine that use them.
MachineTest::MachineTest()
    : directory(folder_.path()),
      out(open_memstream(&out_text_, &out_size_)),
      err(open_memstream(&err_text_, &err_size_)),
      pc(clock, directory, out, err) {
  host::install_machine(&pc);
  start_records();
}

MachineTest::~MachineTest() {
  // The machine is uninstalled here because pc is destroyed after this body, and the installed
  // pointer must not outlast it.
  host::install_machine(nullptr);
  std::fclose(out);
  std::fclose(err);
  // The buffers of open_memstream belong to the caller, and may be freed only once their streams
  // are closed.
  std::free(out_text_);
  std::free(err_text_);
}

void MachineTest::write_pattern_file(const std::string& name, size_t bytes, uint8_t seed) {
  std::ofstream file(directory / name, std::ios::binary);
  for (size_t i = 0; i < bytes; ++i)
    file.put(static_cast<char>(pattern_byte(i, seed)));
}

void MachineTest::write_all_pictures() {
  for (uint8_t position = 0; position < picture_count; ++position) {
    write_pattern_file(picture_files[position].name, picture_bytes(position),
                       static_cast<uint8_t>(position + 1));
  }
}

void MachineTest::load_demo_picture(uint8_t position) {
  const char* name = picture_files[position].name;
  write_pattern_file(name, picture_bytes(position), static_cast<uint8_t>(position + 1));
  pictures[position] = load(name, picture_bytes(position));
}

uint8_t MachineTest::picture_byte(uint8_t position, size_t index) {
  return pattern_byte(index, static_cast<uint8_t>(position + 1));
}

std::string MachineTest::output() {
  // The pointer and size are brought up to date by a flush. The text is cumulative, so a test that
  // wants one step's part cuts at an earlier size.
  std::fflush(out);
  return std::string(out_text_, out_size_);
}

std::string MachineTest::errors() {
  std::fflush(err);
  return std::string(err_text_, err_size_);
}

int MachineTest::exit_code_of(void (*routine)()) {
  try {
    routine();
  } catch (const host::DemoExit& exit) {
    return exit.return_code;
  }
  return -1;
}

std::vector<std::pair<uint16_t, uint8_t>>& MachineTest::record_port_writes() {
  // The list is a member, so a second call also empties what an earlier reference shows.
  port_writes_.clear();
  pc.hooks.port_written = [this](uint16_t port, uint8_t value) {
    port_writes_.emplace_back(port, value);
  };
  return port_writes_;
}

std::array<uint8_t, 3> MachineTest::dac_colour(int index) {
  const auto& dac = pc.dac();
  // Three bytes per colour: colour 5 sits at 15, 16 and 17.
  return {dac[index * 3], dac[index * 3 + 1], dac[index * 3 + 2]};
}

uint8_t MachineTest::pixel(int x, int y) {
  return pc.screen()[screen_offset(static_cast<uint16_t>(x), static_cast<uint16_t>(y))];
}

std::vector<uint8_t> MachineTest::screen_now() const {
  return std::vector<uint8_t>(pc.screen(), pc.screen() + screen_bytes);
}

Picture MachineTest::load(const std::string& name, size_t bytes) {
  // One shrink serves all later loads of the same fixture.
  if (!resized_) {
    dos_resize_program(program_paragraphs);
    resized_ = true;
  }
  return load_picture(name.c_str(), static_cast<uint32_t>(bytes));
}
