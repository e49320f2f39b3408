// Where a front end runs the demo when no --dir is given: the current folder when it holds the
// picture files, else the folder a build or an install put them in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

// The demo's own code for pictures it cannot load, also given when no folder holds any.
constexpr int exit_no_pictures = 1;

// The eleven picture files' names, in the order the demo loads them.
std::vector<std::string> picture_names();

// The folders looked in, in order, each once: the current one; the program's own, where a build
// puts the pictures; the installed share folder beside the program's, which keeps an unpacked or
// relocated install working; the share folder of the prefix it was built for.
std::vector<std::filesystem::path> picture_folder_candidates();

// The first of `candidates` that holds any of the eleven picture files, or an empty path.
std::filesystem::path first_picture_folder(const std::vector<std::filesystem::path>& candidates);

// "no picture files (...) in A, B or C; name their folder with --dir".
std::string no_picture_folder_reason(const std::vector<std::filesystem::path>& candidates);

// The first picture file, in the order the demo loads them, that `folder` lacks (as the demo's
// machine looks names up, without regard to case); empty when it holds all eleven.
std::string first_missing_picture(const std::filesystem::path& folder);

// "--dir FOLDER holds no velmarin.00N, the first ...": what a named folder lacks, for its user.
std::string missing_picture_reason(const std::filesystem::path& folder, const std::string& missing);

// Unless `given`, sets `folder` to the first candidate that holds pictures; where none does,
// prints "`program`: reason" on stderr and returns false (exit with exit_no_pictures). A folder
// `given` (--dir) that lacks a picture file is refused the same way, naming the first missing one;
// one that is no folder at all is left for the caller to refuse.
bool choose_picture_folder(const char* program, bool given, std::filesystem::path* folder);

}  // namespace frontend
