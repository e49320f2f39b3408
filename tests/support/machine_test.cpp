// The fixture's machine, folder and record resets.
#include "tests/support/machine_test.h"

#include <unistd.h>

#include <fstream>

#include "frame/picture_loader.h"
#include "video/fades.h"

namespace fs = std::filesystem;

uint8_t pattern_byte(size_t index, uint8_t seed) {
  return static_cast<uint8_t>((index * 7 + seed) % 251);
}

static std::string read_stream(std::FILE* stream) {
  std::fflush(stream);
  std::rewind(stream);
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
    text.append(buffer, got);
  std::fseek(stream, 0, SEEK_END);
  return text;
}

MachineTest::MachineTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  directory = fs::temp_directory_path() / ("velmarin-" + std::string(info->test_suite_name()) +
                                           "-" + info->name() + "-" + std::to_string(::getpid()));
  fs::remove_all(directory);
  fs::create_directories(directory);
  out = std::tmpfile();
  err = std::tmpfile();
  pc = std::make_unique<host::VirtualPc>(clock, directory, out, err);
  host::install_machine(pc.get());
  fade_state = fade_start;
}

MachineTest::~MachineTest() {
  host::install_machine(nullptr);
  pc.reset();
  std::fclose(out);
  std::fclose(err);
  std::error_code ignored;
  fs::remove_all(directory, ignored);
}

void MachineTest::write_pattern_file(const std::string& name, size_t bytes, uint8_t seed) {
  std::ofstream file(directory / name, std::ios::binary);
  for (size_t i = 0; i < bytes; ++i)
    file.put(static_cast<char>(pattern_byte(i, seed)));
}

void MachineTest::write_all_pictures() {
  const size_t sizes[11] = {62 * 55,   320 * 85,  320 * 170, 158 * 109, 158 * 109, 158 * 109,
                            158 * 109, 158 * 109, 158 * 109, 320 * 100, 320 * 90};
  for (int number = 1; number <= 11; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "velmarin.%03d", number);
    write_pattern_file(name, sizes[number - 1], static_cast<uint8_t>(number));
  }
}

std::string MachineTest::output() {
  return read_stream(out);
}
std::string MachineTest::errors() {
  return read_stream(err);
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
  port_writes_.clear();
  pc->hooks.port_written = [this](uint16_t port, uint8_t value) {
    port_writes_.emplace_back(port, value);
  };
  return port_writes_;
}

std::array<uint8_t, 3> MachineTest::dac_colour(int index) {
  const auto& dac = pc->dac();
  return {dac[index * 3], dac[index * 3 + 1], dac[index * 3 + 2]};
}

uint8_t MachineTest::pixel(int x, int y) {
  return pc->screen()[y * 320 + x];
}

Picture MachineTest::load(const std::string& name, size_t bytes) {
  if (!resized_) {
    pc->dos_resize_program(8192);
    resized_ = true;
  }
  return load_picture(name.c_str(), static_cast<uint32_t>(bytes));
}
