// Command lines that run a program in an X server of its own (the own-x-server script beside
// this file), for the end-to-end tests of the SDL window and of DOSBox.
#pragma once

#include <string>
#include <vector>

namespace own_x_server {

// False where Xvfb is missing; the tests that need a display then skip.
bool available();

// `command` run in a server of the script's usual setting and `more_server_args`; the exit status
// is the command's, or 1 with one line on standard error if the server did not start.
std::vector<std::string> run(const std::vector<std::string>& command,
                             const std::string& more_server_args = "");

// `script` run by sh in such a server.
std::vector<std::string> run_script(const std::string& script,
                                    const std::string& more_server_args = "");

}  // namespace own_x_server
