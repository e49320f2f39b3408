// Command-line parsing for velmarin: options with a value take it as the next argument, and none
// may be given twice.
#include "programs/window/window_options.h"

#include <set>

namespace window {
namespace {

bool parse_present(const std::string& value, PresentMode* present, std::string* error) {
  if (value == "latest") {
    *present = PresentMode::latest;
  } else if (value == "vsync") {
    *present = PresentMode::vsync;
  } else {
    *error = "bad presentation '" + value + "' (latest or vsync)";
    return false;
  }
  return true;
}

bool apply_option(const std::string& name, const std::string& value, WindowOptions* options,
                  std::string* error) {
  if (name == "--dir") {
    if (value.empty()) {
      *error = "--dir needs a folder";
      return false;
    }
    options->directory = value;
    options->directory_given = true;
    return true;
  }
  if (name == "--start") {
    if (value.empty()) {
      *error = "--start needs a moment";
      return false;
    }
    options->start = value;
    return true;
  }
  if (name == "--save-place") {
    if (value.empty()) {
      *error = "--save-place needs a file";
      return false;
    }
    options->save_place = value;
    return true;
  }
  if (name == "--present") {
    PresentMode present{};
    if (!parse_present(value, &present, error))
      return false;
    options->present = present;
    return true;
  }
  if (name == "--look") {
    if (!look::parse_look(value, &options->look)) {
      *error = "bad look '" + value + "' (sharp or crt)";
      return false;
    }
    return true;
  }
  if (!parse_renderer_name(value, &options->renderer)) {
    *error = "bad renderer '" + value + "' (auto, software or accelerated)";
    return false;
  }
  options->renderer_given = true;
  return true;
}

bool takes_value(const std::string& name) {
  return name == "--dir" || name == "--present" || name == "--renderer" || name == "--start" ||
         name == "--save-place" || name == "--look";
}

}  // namespace

bool parse_renderer_name(const std::string& name, RendererChoice* renderer) {
  if (name == "auto") {
    *renderer = RendererChoice::automatic;
  } else if (name == "software") {
    *renderer = RendererChoice::software;
  } else if (name == "accelerated") {
    *renderer = RendererChoice::accelerated;
  } else {
    return false;
  }
  return true;
}

bool parse_window_options(const std::vector<std::string>& args, WindowOptions* options,
                          std::string* error) {
  *options = WindowOptions();
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      options->help = true;
      return true;
    }
    bool flag = name == "--fullscreen" || name == "--stats" || name == "--paused";
    if (!flag && !takes_value(name)) {
      *error = "unknown option '" + name + "'";
      return false;
    }
    if (!seen.insert(name).second) {
      *error = name + " given twice";
      return false;
    }
    if (name == "--fullscreen") {
      options->fullscreen = true;
    } else if (name == "--stats") {
      options->stats = true;
    } else if (name == "--paused") {
      options->paused = true;
    } else if (i + 1 == args.size()) {
      *error = name + " needs a value";
      return false;
    } else if (!apply_option(name, args[++i], options, error)) {
      return false;
    }
  }
  return true;
}

std::string window_usage() {
  return "usage: velmarin [options]\n"
         "Plays the demo in a window, paced by the VGA's 70.086 retraces a second.\n"
         "  --dir DIR              folder holding the picture files (default: the current one\n"
         "                         when it holds them, else the program's or the installed ones)\n"
         "  --start MOMENT         begin at a moment of the run: a retrace number, a state's\n"
         "                         name (television, ball-scroller, ...; a wrong one lists\n"
         "                         them) or STATE+N, N retraces into it\n"
         "  --paused               start paused\n"
         "  --save-place FILE      on exit, write the moment reached (and \"paused\") to FILE\n"
         "  --fullscreen           start in fullscreen (a 70 Hz display mode where there is one)\n"
         "  --present MODE         how frames reach the display: vsync (default where the\n"
         "                         display's refresh rate is known) presents once per display\n"
         "                         refresh, the newest retrace; latest presents each new retrace\n"
         "                         at once, without vsync\n"
         "  --renderer NAME        auto (default), software or accelerated; auto takes SDL's\n"
         "                         software renderer where the only OpenGL is a software one;\n"
         "                         VELMARIN_RENDERER=NAME does the same\n"
         "  --look LOOK            sharp (even square pixels) or crt (default: a VGA monitor\n"
         "                         of 1993: 400 double-scanned lines, aperture grille, glow);\n"
         "                         C switches between them while playing\n"
         "  --stats                on exit, report retraces, presents, drops and lateness\n"
         "                         on standard error\n"
         "Keys (the demo itself only answers Escape):\n"
         "  Escape                 ends the demo (while it types and scrolls)\n"
         "  F11, Alt+Enter         fullscreen on and off\n"
         "  F12                    screenshot into the current folder: the exact PNG, and a\n"
         "                         1600 x 1200 copy at 4:3 to share\n"
         "  Pause, P               pause and resume the demo's clock\n"
         "  Right arrow            while paused: one retrace on (held: one after another)\n"
         "  Left arrow             while paused: one retrace back (held: one after another)\n"
         "  Page Down, Page Up     the next scene; back to the start of this one (or, within\n"
         "                         its first second, of the one before)\n"
         "  Home                   back to the start\n"
         "Exit code: the demo's own (0; 1 when a picture file cannot be loaded); 2 for a bad\n"
         "command line, a moment the run does not have, or no display; 5 when standard\n"
         "output refuses the farewell text; 6 when the display is lost during the run.\n";
}

}  // namespace window
