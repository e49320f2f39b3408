// The shared command-line loop.
#include "programs/frontend/option_loop.h"

namespace frontend {

bool read_options(const std::vector<std::string>& args, const OptionNames& names,
                  const ApplyOption& apply, bool* help, std::string* error) {
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      *help = true;
      // Options before this one have already been applied, and those after it are not even
      // checked.
      return true;
    }
    bool flag = names.flags.contains(name);
    if (!flag && !names.valued.contains(name)) {
      *error = "unknown option '" + name + "'";
      return false;
    }
    if (!flag && i + 1 == args.size()) {
      *error = name + " needs a value";
      return false;
    }
    // The insert comes first so that each name is recorded, repeatable or not.
    if (!seen.insert(name).second && !names.repeatable.contains(name)) {
      *error = name + " given twice";
      return false;
    }
    // Stepping i past the value keeps the loop from reading it as an option name; the check above
    // ensures that it exists.
    if (!apply(name, flag ? std::string() : args[++i], error))
      return false;
  }
  return true;
}

}  // namespace frontend
