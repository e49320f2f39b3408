// The `velmarin-content` command line: check, build and sync-palettes over a content folder.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/content/output_files.h"

namespace content {

constexpr int exit_ok = 0;
constexpr int exit_problems = 1;  // content breaks a rule, or an output could not be written
constexpr int exit_usage = 2;

// Runs one command; `args` are the words after the program name. Progress goes to `out`,
// problems and usage errors to `err`.
int run_content_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The lines that close a failed build's report: "nothing written" only when no output holds new
// bytes, else exactly which do.
void report_failed_write(const WriteResult& written, std::ostream& err);

}  // namespace content
