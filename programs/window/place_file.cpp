// The place file through the host's output rule and whole-file writing (files/).
#include "programs/window/place_file.h"

#include <system_error>

#include "files/output_rule.h"
#include "files/whole_file.h"
#include "programs/frontend/picture_folder.h"

namespace window {

bool check_place_file(const std::filesystem::path& file, const std::filesystem::path& run_folder,
                      std::string* error) {
  std::error_code failure;
  const std::filesystem::path folder = file.parent_path();
  // A bare name such as "place.txt" has an empty parent path and skips this test; "out/place.txt"
  // needs "out" to exist. With the error code passed, a folder that cannot be examined counts as
  // missing instead of throwing.
  if (!folder.empty() && !std::filesystem::is_directory(folder, failure)) {
    *error = "no folder " + folder.string() + " for --save-place";
    return false;
  }
  files::OutputRule rule(run_folder, frontend::picture_names());
  rule.add_file(file, "--save-place", "the place");
  return rule.check(error);
}

// Does not repeat check_place_file(), which main calls before it opens the display.
bool write_place_file(const std::filesystem::path& file, const std::string& line,
                      std::string* error) {
  return files::write_whole(file, line, error);
}

}  // namespace window
