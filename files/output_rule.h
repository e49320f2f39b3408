// The one rule for what a run writes: a regular file or a new name, never a picture file the run
// loads and never another output of the same run. Names are compared as the files they will be:
// an existing file by its device and inode, a new name by its folder resolved (links, "..") and
// its own name, so `x.avi`, `$PWD/x.avi` and `../here/x.avi` are one file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace files {

// What a name stands for once it is written.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  mode_t mode = 0;             // the existing file's type and permissions
  std::filesystem::path path;  // a new name: absolute, in its resolved folder

  bool same_file(const FileIdentity& other) const;
};

FileIdentity identity_of(const std::filesystem::path& file);

class OutputRule {
 public:
  // The run loads `pictures` from `run_folder` (its machine finds them without regard to case).
  OutputRule(std::filesystem::path run_folder, std::vector<std::string> pictures);

  // An output file, named in messages by its `option` ("--trace") and as `what` ("the trace").
  void add_file(const std::filesystem::path& file, const std::string& option,
                const std::string& what);
  // A folder that gets many files, those whose names `writes` takes (a dump's frames): the
  // folder itself may already be there; no other output may be one of its files.
  void add_folder(const std::filesystem::path& folder, const std::string& option,
                  const std::string& what, std::function<bool(const std::string&)> writes);

  // Whether the outputs keep the rule; if not, one line saying which output breaks it and how.
  bool check(std::string* error) const;

 private:
  struct Output {
    std::filesystem::path name;
    std::string option;
    std::string what;
    FileIdentity identity;
    std::function<bool(const std::string&)> writes;  // set for a folder
  };

  bool is_picture(const Output& output, std::string* picture) const;

  std::filesystem::path run_folder_;
  FileIdentity run_folder_identity_;
  std::vector<std::string> pictures_;
  std::vector<Output> outputs_;
};

}  // namespace files
