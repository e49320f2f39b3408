// Command lines that run a program in an X server of its own (the own-x-server script beside
// this file), for the end-to-end tests of the SDL window and of DOSBox.
#pragma once

#include <string>
#include <vector>

namespace own_x_server {

// The server's screen, and no key repeat: a key xdotool taps is one press, however long a loaded
// machine keeps it down (a held right arrow steps on in the paused window).
inline const std::string default_server_args = "-r -screen 0 1024x768x24";

// False where Xvfb is missing; the tests that need a display then skip.
bool available();

// `command` run in a server started with `server_args`; the script's exit status is the
// command's, or 1 with one line on standard error if the server did not start.
std::vector<std::string> run(const std::vector<std::string>& command,
                             const std::string& server_args = default_server_args);

// `script` run by sh in such a server.
std::vector<std::string> run_script(const std::string& script,
                                    const std::string& server_args = default_server_args);

}  // namespace own_x_server
