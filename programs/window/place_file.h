// The --save-place file: one line, the moment the window reached (and "paused" if it was), for a
// script that reopens the window where it was. It follows the rule of every output: a regular
// file or a new name, never a picture file the run loads, written whole or not at all.
#pragma once

#include <filesystem>
#include <string>

namespace window {

// Before the run: whether `file` may take the place, with the run loading its pictures from
// `run_folder`; if not, one line saying why (its folder missing, a picture file, a FIFO, ...).
bool check_place_file(const std::filesystem::path& file, const std::filesystem::path& run_folder,
                      std::string* error);

// At the end: writes `line` to `file` under a temporary name and renames it; the old file stays
// whole if the write fails.
bool write_place_file(const std::filesystem::path& file, const std::string& line,
                      std::string* error);

}  // namespace window
