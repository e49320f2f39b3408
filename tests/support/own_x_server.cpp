/*
 * Builds argument lists that put the script named by VELMARIN_OWN_X_SERVER in front of a command;
 * nothing here starts a process.
 */
#include "tests/support/own_x_server.h"

namespace own_x_server {

bool available() {
  return std::string(VELMARIN_OWN_X_SERVER).size() > 0;
}

std::vector<std::string> run(const std::vector<std::string>& command,
                             const std::string& more_server_args) {
  std::vector<std::string> argv = {VELMARIN_OWN_X_SERVER};
  // The extra server arguments travel as one argument after -s; when there are none the pair is
  // left out, so no empty argument is passed.
  if (!more_server_args.empty())
    argv.insert(argv.end(), {"-s", more_server_args});
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

std::vector<std::string> run_script(const std::string& script,
                                    const std::string& more_server_args) {
  return run({"sh", "-c", script}, more_server_args);
}

}  // namespace own_x_server
