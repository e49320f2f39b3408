// Finding the picture files' folder. The installed places come from the build
// (VELMARIN_SHARE_FROM_PROGRAM, VELMARIN_SHARE_FOLDER).
#include "programs/frontend/picture_folder.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "frame/pc_layout.h"
#include "platform/host/dos_files.h"

namespace frontend {
namespace {

// The link leads to the running binary itself, whatever the current folder or the name it was
// started by. If it cannot be read, the empty path makes the caller leave out both places that
// depend on it.
std::filesystem::path program_folder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

std::vector<std::string> picture_names() {
  std::vector<std::string> names;
  for (const PictureFileLayout& picture : picture_files)
    names.push_back(picture.name);
  return names;
}

std::vector<std::filesystem::path> picture_folder_candidates() {
  std::error_code error;
  std::vector<std::filesystem::path> places;
  std::filesystem::path current = std::filesystem::current_path(error);
  // Something is pushed here even on an error, so the first candidate stands for the current
  // folder in every case; choose_picture_folder relies on that.
  places.push_back(error ? std::filesystem::path(".") : current);
  if (std::filesystem::path program = program_folder(); !program.empty()) {
    places.push_back(program);
    // Normalizing resolves ".." in the text alone, without touching the disk, so that one place
    // spelled in two ways compares equal in the search for duplicates below.
    places.push_back((program / VELMARIN_SHARE_FROM_PROGRAM).lexically_normal());
  }
  places.push_back(std::filesystem::path(VELMARIN_SHARE_FOLDER).lexically_normal());
  std::vector<std::filesystem::path> candidates;
  // The earlier of two equal places stays, which preserves the order of preference. With four
  // places at most, a linear search is enough.
  for (const std::filesystem::path& place : places) {
    if (std::find(candidates.begin(), candidates.end(), place) == candidates.end())
      candidates.push_back(place);
  }
  return candidates;
}

std::filesystem::path first_picture_folder(const std::vector<std::filesystem::path>& candidates) {
  for (const std::filesystem::path& folder : candidates) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
      continue;
    host::DosFiles files(folder);
    // One picture file is enough to choose a folder here, while a folder named with --dir must
    // hold all of them (first_missing_picture).
    for (const PictureFileLayout& picture : picture_files) {
      if (files.holds(picture.name))
        return folder;
    }
  }
  return {};
}

std::string no_picture_folder_reason(const std::vector<std::filesystem::path>& candidates) {
  std::string reason = std::string("no picture files (") + picture_files[0].name + " ... " +
                       picture_files[picture_count - 1].name + ") in ";
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (i > 0)
      reason += i + 1 == candidates.size() ? " or " : ", ";
    reason += candidates[i].string();
  }
  return reason + "; name their folder with --dir";
}

std::string first_missing_picture(const std::filesystem::path& folder) {
  host::DosFiles files(folder);
  // Going by load order rather than table order names the file that the demo would miss first.
  for (uint8_t position : picture_load_order) {
    if (!files.holds(picture_files[position].name))
      return picture_files[position].name;
  }
  return "";
}

std::string missing_picture_reason(const std::filesystem::path& folder,
                                   const std::string& missing) {
  // The wording follows the load order too: "the first" is said only when the missing file is the
  // one loaded before all others.
  const bool first = missing == picture_files[picture_load_order[0]].name;
  return "--dir " + folder.string() + " holds no " + missing + ", " +
         (first ? "the first" : "one") + " of the eleven picture files (" + picture_files[0].name +
         " ... " + picture_files[picture_count - 1].name + ") the demo loads";
}

bool choose_picture_folder(const char* program, bool given, std::filesystem::path* folder) {
  if (given) {
    std::error_code error;
    if (!std::filesystem::is_directory(*folder, error))
      return true;
    std::string missing = first_missing_picture(*folder);
    // An empty name means that nothing is missing; *folder stays as the caller gave it.
    if (missing.empty())
      return true;
    std::fprintf(stderr, "%s: %s\n", program, missing_picture_reason(*folder, missing).c_str());
    return false;
  }
  std::vector<std::filesystem::path> candidates = picture_folder_candidates();
  std::filesystem::path found = first_picture_folder(candidates);
  if (found.empty()) {
    std::fprintf(stderr, "%s: %s\n", program, no_picture_folder_reason(candidates).c_str());
    return false;
  }
  if (found != candidates.front())
    *folder = found;  // the current folder stays ".", as given
  return true;
}

}  // namespace frontend
