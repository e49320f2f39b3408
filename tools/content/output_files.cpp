// Staged, change-only output writing. Temporaries get unique names beside their targets (the
// host's whole-file helper), so that the final rename stays inside one file system and two builds
// never share one.
// The old file is kept under a second unique name (a hard link, or a copy where links are not
// allowed) until every rename has succeeded.
#include "tools/content/output_files.h"

#include "files/full_write.h"
#include "files/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace content {
namespace {

bool same_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code) ||
      std::filesystem::file_size(file, code) != bytes.size()) {
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !in.bad() && old == bytes;
}

// A new, empty file beside `file` with a unique name (".NAME.KIND.XXXXXX"); empty on failure.
std::filesystem::path unique_beside(const std::filesystem::path& file, const std::string& kind,
                                    std::string* error) {
  std::filesystem::path name;
  const int descriptor = files::create_temporary_beside(file, &name, error, kind);
  if (descriptor < 0)
    return {};
  close(descriptor);
  return name;
}

// One output on its way into place.
struct Staged {
  const OutputFile* output;
  std::filesystem::path temporary;
  std::filesystem::path backup;  // empty when there was no old file
  bool renamed = false;
};

bool stage(const OutputFile& output, Staged* staged, std::string* error) {
  std::error_code code;
  const std::filesystem::path folder = output.path.parent_path();
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, code);
    if (code) {
      *error = folder.string() + ": cannot create folder: " + code.message();
      return false;
    }
  }
  // Written whole and synced before any rename: a full disk fails here, with every old file kept.
  const int descriptor =
      files::create_temporary_beside(output.path, &staged->temporary, error, "new");
  if (descriptor < 0) {
    return false;
  }
  const bool written = files::write_fully(
      descriptor, reinterpret_cast<const uint8_t*>(output.bytes.data()), output.bytes.size());
  const int reason = errno;
  if (!written) {
    close(descriptor);
    *error = output.path.string() + ": cannot write: " + std::strerror(reason != 0 ? reason : EIO);
    return false;
  }
  if (!files::sync_and_close(descriptor, output.path, error)) {
    return false;
  }
  const std::filesystem::file_status status = std::filesystem::symlink_status(output.path, code);
  if (status.type() == std::filesystem::file_type::not_found) {
    return true;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    *error = output.path.string() + ": not a regular file, cannot replace it";
    return false;
  }
  staged->backup = unique_beside(output.path, "old", error);
  if (staged->backup.empty()) {
    return false;
  }
  // A hard link keeps the old bytes at no cost; where the file system has none, a copy.
  std::filesystem::remove(staged->backup, code);
  std::filesystem::create_hard_link(output.path, staged->backup, code);
  if (code) {
    std::filesystem::copy_file(output.path, staged->backup, code);
  }
  if (code) {
    *error = output.path.string() + ": cannot keep the old file: " + code.message();
    return false;
  }
  return true;
}

void remove_if_set(const std::filesystem::path& file) {
  std::error_code code;
  if (!file.empty()) {
    std::filesystem::remove(file, code);
  }
}

// Undoes the renames done so far; returns the outputs left with their new bytes and adds a line
// to `error` for each.
std::vector<std::filesystem::path> undo(const std::vector<Staged>& staged, const RenameFile& rename,
                                        std::string* error) {
  std::vector<std::filesystem::path> left;
  for (const Staged& item : staged) {
    if (!item.renamed) {
      continue;
    }
    const std::filesystem::path& target = item.output->path;
    std::error_code code;
    if (item.backup.empty()) {
      std::filesystem::remove(target, code);
    } else {
      code = rename(item.backup, target);
    }
    if (code) {
      left.push_back(target);
      error->append("\n").append(target.string());
      error->append(item.backup.empty() ? ": new, cannot remove it again: "
                                        : ": cannot put the old file back: ");
      error->append(code.message());
      if (!item.backup.empty()) {
        error->append(" (it is kept as ").append(item.backup.string()).append(")");
      }
    }
  }
  return left;
}

}  // namespace

std::error_code rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code code;
  std::filesystem::rename(from, to, code);
  return code;
}

WriteResult write_outputs(const std::vector<OutputFile>& outputs, const RenameFile& rename) {
  WriteResult result;
  std::vector<Staged> staged;
  for (const OutputFile& output : outputs) {
    if (!same_bytes(output.path, output.bytes)) {
      staged.push_back({&output, {}, {}});
    }
  }
  bool ready = true;
  for (Staged& item : staged) {
    if (!stage(*item.output, &item, &result.error)) {
      ready = false;
      break;
    }
  }
  for (Staged& item : staged) {
    if (!ready) {
      break;
    }
    const std::error_code code = rename(item.temporary, item.output->path);
    if (code) {
      result.error = item.output->path.string() + ": cannot replace: " + code.message();
      result.changed = undo(staged, rename, &result.error);
      ready = false;
      break;
    }
    item.renamed = true;
  }
  for (const Staged& item : staged) {
    if (!item.renamed || !ready) {
      remove_if_set(item.temporary);
    }
    // After an undo that failed, the backup named in the error is all that holds the old bytes.
    const bool backup_needed = !ready && item.renamed &&
                               std::find(result.changed.begin(), result.changed.end(),
                                         item.output->path) != result.changed.end();
    if (!backup_needed) {
      remove_if_set(item.backup);
    }
  }
  if (ready) {
    result.ok = true;
    for (const Staged& item : staged) {
      result.changed.push_back(item.output->path);
    }
  }
  return result;
}

}  // namespace content
