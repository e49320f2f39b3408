// The command-line loop the recorder and the window share: `--help` or `-h` anywhere asks for
// the usage; every other argument is an option the program knows, a flag or one that takes the
// next argument as its value; none may be given twice unless it repeats (--key).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace frontend {

struct OptionNames {
  std::set<std::string> flags;       // options without a value
  std::set<std::string> valued;      // options that take the next argument
  std::set<std::string> repeatable;  // of those, the ones that may come again
};

// Applies one option: its name and value ("" for a flag); false with a one-line reason.
using ApplyOption =
    std::function<bool(const std::string& name, const std::string& value, std::string* error)>;

// Reads `args` in order. Sets `help` and stops at --help or -h. False with a one-line reason for an
// unknown option, a missing value, an option given twice or one that `apply` refuses.
bool read_options(const std::vector<std::string>& args, const OptionNames& names,
                  const ApplyOption& apply, bool* help, std::string* error);

}  // namespace frontend
