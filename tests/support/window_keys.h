// Keys pressed into a program's X window by xdotool until the program ends: a shell script for an
// X server of its own (own_x_server.h), shared by the end-to-end tests of the SDL window and of
// DOSBox.
#pragma once

#include <string>

namespace window_keys {

// The script's own exit codes; otherwise it ends with the program's.
constexpr int no_xdotool = 98;
constexpr int ended_before_shown = 99;
constexpr int still_running = 97;

struct KeyPresses {
  std::string launch;         // a shell command that starts the program
  std::string window_shown;   // a shell condition that holds once its window is up
  std::string window_search;  // `xdotool search` arguments that find the window
  std::string keys;           // `xdotool key` arguments, sent once a second
  int settle_seconds = 0;     // the wait between the window showing and the first keys
  int tries = 90;             // how many times the keys go before the script gives up
};

// A script fragment: runs `launch` in the background as $pid and waits until `window_shown`
// holds, ending the script with ended_before_shown if the program ends first.
std::string launch_until_shown(const std::string& launch, const std::string& window_shown);

// Starts the program, waits for its window, then focuses it and sends the keys until the program
// has ended, so that keys sent before the window had focus do not matter.
std::string press_until_exit(const KeyPresses& presses);

}  // namespace window_keys
