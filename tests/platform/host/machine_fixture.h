// A virtual PC on a virtual clock with its own temporary folder and captured text streams.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/virtual_pc.h"

// Gives each test a machine of its own, installed as the current one for the test's lifetime and
// taken out before its streams and folder go. Text printed by the machine collects in memory,
// where out() and err() fetch it.
class MachineTest : public ::testing::Test {
 protected:
  MachineTest()
      : directory_(make_directory()),
        out_(open_memstream(&out_text_, &out_size_)),
        err_(open_memstream(&err_text_, &err_size_)),
        pc(clock, directory_, out_, err_) {
    host::install_machine(&pc);
  }
  ~MachineTest() override {
    host::install_machine(nullptr);
    // The streams are closed before their buffers are freed, because a memory stream still uses
    // its buffer until then.
    std::fclose(out_);
    std::fclose(err_);
    std::free(out_text_);
    std::free(err_text_);
    std::filesystem::remove_all(directory_);
  }

  // Writes `size` bytes counting up from 0 (mod 251, so that chunk boundaries show) to `name`.
  void write_file(const std::string& name, size_t size) {
    std::ofstream file(directory_ / name, std::ios::binary);
    for (size_t i = 0; i < size; ++i)
      file.put(static_cast<char>(i % 251));
  }
  std::string out() {
    // The buffer pointer and size are valid only after a flush.
    std::fflush(out_);
    return std::string(out_text_, out_size_);
  }
  std::string err() {
    std::fflush(err_);
    return std::string(err_text_, err_size_);
  }
  const std::filesystem::path& directory() const { return directory_; }

 private:
  static std::filesystem::path make_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmarin-host-XXXXXX");
    // mkdtemp() replaces the X's in place, so it needs a writable string.
    if (!mkdtemp(pattern.data()))
      std::abort();
    return pattern;
  }

  std::filesystem::path directory_;
  // These stand before the streams so that their initialisers run before open_memstream() gets
  // their addresses.
  char* out_text_ = nullptr;
  size_t out_size_ = 0;
  char* err_text_ = nullptr;
  size_t err_size_ = 0;
  std::FILE* out_;
  std::FILE* err_;

 protected:
  host::VirtualClock clock;
  host::VirtualPc pc;
};
