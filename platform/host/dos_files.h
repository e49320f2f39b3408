// DOS file handles on real files in one host folder, with the reason for the last failure kept
// for a one-line explanation.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace host {

// Files are looked up by plain name in `directory` (a name with a path part is refused), exactly
// first, then ignoring case as DOS does. Handles 5 and up, as DOS gives after its five standard
// ones.
class DosFiles {
 public:
  static constexpr uint16_t first_handle = 5;
  static constexpr uint16_t max_open = 15;

  explicit DosFiles(std::filesystem::path directory);
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  bool open(const char* name, uint16_t* handle);
  bool seek_end(uint16_t handle, uint32_t* size);
  bool seek_start(uint16_t handle);
  // Reads up to `count` bytes into `destination`; fewer at the end of the file, 0 at its end.
  bool read(uint16_t handle, uint8_t* destination, uint16_t count, uint16_t* bytes_read);
  bool close(uint16_t handle);
  // What DOS does at program end.
  void close_all();

  // Whether `name` is there, found as open() finds it.
  bool holds(const char* name) const;

  uint16_t open_count() const;
  // Why the last failing call failed, e.g. "No such file or directory".
  const std::string& last_error() const { return last_error_; }
  // Whether the last failing open found the file and turned it away as no regular file; its
  // last_error() then says what it is.
  bool last_open_refused() const { return last_open_refused_; }
  // The size the last successful seek_end reported: as DOS does, the low 32 bits of the real
  // size, which is kept beside it.
  uint32_t last_size() const { return last_size_; }
  uint64_t last_real_size() const { return last_real_size_; }

 private:
  int* slot(uint16_t handle);
  bool fail(const std::string& why);
  bool fail_errno(int error);
  std::filesystem::path find(const std::string& name) const;

  std::filesystem::path directory_;
  std::array<int, max_open> descriptors_;  // -1 where the handle is free
  std::string last_error_;
  bool last_open_refused_ = false;
  uint32_t last_size_ = 0;
  uint64_t last_real_size_ = 0;
};

}  // namespace host
