// A fresh empty folder under the system's temporary folder for one test, removed again with
// everything in it on destruction.
#pragma once

#include <filesystem>

namespace program_run {

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace program_run
