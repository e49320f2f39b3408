// Identities by stat(2): a symbolic link is the file it leads to, as opening it would be.
#include "files/output_rule.h"

#include <strings.h>
#include <sys/stat.h>

#include <system_error>

namespace files {
namespace {

// An absolute name with its folder resolved as far as the folder exists. Links are followed before
// "..", as the system does: `link/../x` is beside the link's target, not beside the link.
std::filesystem::path resolved_name(const std::filesystem::path& file) {
  std::error_code failure;
  std::filesystem::path whole = std::filesystem::absolute(file, failure);
  if (failure)
    return file.lexically_normal();
  const std::filesystem::path name = whole.filename();
  if (name.empty() || name == "." || name == "..") {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(whole, failure);
    return failure ? whole.lexically_normal() : resolved;
  }
  std::filesystem::path folder = std::filesystem::weakly_canonical(whole.parent_path(), failure);
  return failure ? whole.lexically_normal() : folder / name;
}

}  // namespace

bool FileIdentity::same_file(const FileIdentity& other) const {
  if (exists != other.exists)
    return false;
  return exists ? device == other.device && inode == other.inode : path == other.path;
}

FileIdentity identity_of(const std::filesystem::path& file) {
  FileIdentity identity;
  identity.path = resolved_name(file);
  struct stat status {};
  if (stat(file.c_str(), &status) == 0) {
    identity.exists = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.mode = status.st_mode;
  }
  return identity;
}

OutputRule::OutputRule(std::filesystem::path run_folder, std::vector<std::string> pictures)
    : run_folder_(std::move(run_folder)),
      run_folder_identity_(identity_of(run_folder_)),
      pictures_(std::move(pictures)) {}

void OutputRule::add_file(const std::filesystem::path& file, const std::string& option,
                          const std::string& what) {
  outputs_.push_back({file, option, what, identity_of(file), nullptr});
}

void OutputRule::add_folder(const std::filesystem::path& folder, const std::string& option,
                            const std::string& what,
                            std::function<bool(const std::string&)> writes) {
  outputs_.push_back({folder, option, what, identity_of(folder), std::move(writes)});
}

bool OutputRule::is_picture(const Output& output, std::string* picture) const {
  const std::filesystem::path folder = output.identity.path.parent_path();
  const bool in_run_folder = identity_of(folder).same_file(run_folder_identity_);
  for (const std::string& name : pictures_) {
    const bool same_name =
        in_run_folder && strcasecmp(output.identity.path.filename().c_str(), name.c_str()) == 0;
    if (same_name || output.identity.same_file(identity_of(run_folder_ / name))) {
      *picture = name;
      return true;
    }
  }
  return false;
}

bool OutputRule::check(std::string* error) const {
  for (size_t i = 0; i < outputs_.size(); ++i) {
    const Output& output = outputs_[i];
    std::string picture;
    if (is_picture(output, &picture)) {
      *error = "will not write " + output.what + " over " + picture + ", a picture the demo loads";
      return false;
    }
    // A folder may stand under a folder output's name; under a file's, only a regular file: the
    // file is renamed over the name, which would replace a FIFO or a device, not write to it.
    const bool folder_wanted = output.writes != nullptr;
    if (output.identity.exists && !folder_wanted && !S_ISREG(output.identity.mode)) {
      *error = "will not write " + output.what + " to " + output.name.string() + ": " +
               (S_ISDIR(output.identity.mode) ? "not a regular file but a folder"
                                              : "not a regular file");
      return false;
    }
    for (size_t j = 0; j < i; ++j) {
      if (output.identity.same_file(outputs_[j].identity)) {
        *error =
            outputs_[j].option + " and " + output.option + " both name " + output.name.string();
        return false;
      }
    }
  }
  // No output may be a file that a folder output writes.
  for (const Output& folder : outputs_) {
    if (!folder.writes)
      continue;
    for (const Output& output : outputs_) {
      if (&output == &folder || output.writes)
        continue;
      const FileIdentity parent = identity_of(output.identity.path.parent_path());
      if (parent.same_file(folder.identity) &&
          folder.writes(output.identity.path.filename().string())) {
        *error = output.option + " names " + output.name.string() + ", one of " + folder.what +
                 " " + folder.option + " writes";
        return false;
      }
    }
  }
  return true;
}

}  // namespace files
