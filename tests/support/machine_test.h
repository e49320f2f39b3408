// A test fixture that runs on a fresh virtual PC with a virtual clock, in a temporary folder of
// its own with captured text streams, and the demo's records at their start values.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/picture.h"
#include "platform/host/virtual_pc.h"
#include "tests/support/temporary_folder.h"

class MachineTest : public ::testing::Test {
 protected:
  MachineTest();
  ~MachineTest() override;

  // Writes `bytes` bytes of a repeating pattern (byte i is pattern_byte(i, seed)) to a file.
  void write_pattern_file(const std::string& name, size_t bytes, uint8_t seed = 0);
  // Writes the eleven picture files at the sizes their scenes read, file velmarin.00N with the
  // pattern of seed N.
  void write_all_pictures();
  // Writes picture file `position` as write_all_pictures does and loads it into its handle.
  void load_demo_picture(uint8_t position);
  // Byte `index` of picture file `position` as written there.
  static uint8_t picture_byte(uint8_t position, size_t index);
  // What the demo printed, and what the machine explained on its error stream.
  std::string output();
  std::string errors();
  // Runs `routine` and returns the return code it ended with, or -1 if it returned.
  int exit_code_of(void (*routine)());
  // Every port write, in order, from now on.
  std::vector<std::pair<uint16_t, uint8_t>>& record_port_writes();
  // The DAC's value of colour `index` as (r, g, b).
  std::array<uint8_t, 3> dac_colour(int index);
  // The screen byte at (x, y), and all 64000 of them.
  uint8_t pixel(int x, int y);
  std::vector<uint8_t> screen_now() const;
  // Loads a picture file through a real block of DOS memory (the program block shrunk first).
  Picture load(const std::string& name, size_t bytes);

 private:
  program_run::TemporaryFolder folder_;  // the test's folder, removed with what it holds
  char* out_text_ = nullptr;
  size_t out_size_ = 0;
  char* err_text_ = nullptr;
  size_t err_size_ = 0;
  std::vector<std::pair<uint16_t, uint8_t>> port_writes_;
  bool resized_ = false;

 protected:
  const std::filesystem::path directory;
  std::FILE* const out;
  std::FILE* const err;
  host::VirtualClock clock;
  host::VirtualPc pc;
};

// Bytes of a pattern file: (index * 7 + seed) % 251, so that chunk and row boundaries show.
uint8_t pattern_byte(size_t index, uint8_t seed);
