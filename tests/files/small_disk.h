// A folder on a tmpfs of a few kilobytes, to fill up: a full disk for a test. Mounting needs root
// (or a user namespace's); where the system refuses, skip with the reason.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace small_disk {

class SmallDisk {
 public:
  explicit SmallDisk(int kilobytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Empty when mounted; otherwise why not.
  const std::string& refused() const { return refused_; }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  program_run::TemporaryFolder folder_;
  std::string refused_;
};

}  // namespace small_disk

// In a test: skips it, with the reason, where no small disk can be made.
#define SKIP_WITHOUT_SMALL_DISK(disk) \
  if (!(disk).refused().empty())      \
  GTEST_SKIP() << "no small disk to fill: " << (disk).refused()
