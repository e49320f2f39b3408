// Running a built program from a test: in a chosen folder, with some environment variables taken
// away, its standard output and error captured.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace program_run {

struct ProgramResult {
  int exit_code = -1;  // 128 + the signal number when a signal ended it
  std::string out;
  std::string err;
};

// Runs `argv` (argv[0] is looked up on PATH when it has no '/') in `directory`, with this
// process's environment less `unset_variables` (names) plus `set_variables` ("NAME=value").
ProgramResult run_program(const std::vector<std::string>& argv,
                          const std::filesystem::path& directory,
                          const std::vector<std::string>& unset_variables = {},
                          const std::vector<std::string>& set_variables = {});

std::string read_file(const std::filesystem::path& file);
// Lines without their '\n' (or "\r\n").
std::vector<std::string> split_lines(const std::string& text);
// A text file as a program prints it on the host: every line ending in '\n'.
std::string host_text(const std::filesystem::path& file);

// Copies the picture files velmarin.001-011 from `from` into `to`, all but number `left_out`
// (0: none left out).
void copy_pictures(const std::filesystem::path& from, const std::filesystem::path& to,
                   int left_out = 0);

}  // namespace program_run
