// Command-line parsing for velmarin (the loop is the front ends' shared one): options with a value
// take it as the next argument, and none may be given twice.
#include "programs/window/window_options.h"

#include <set>

#include "programs/frontend/key_map.h"
#include "programs/frontend/option_loop.h"

namespace window {
namespace {

// Matches the whole word, case included. `*present` is written only on a match; otherwise `error`
// quotes the word back with the two that are accepted.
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

// Stores one option that takes a value, returning false with the reason in `error` when the value
// is refused. `name` comes from the second list in parse_window_options(), and the last branch
// below relies on that: it tests no name. An option added to that list needs its own branch here,
// or its value would be read as a renderer's name.
bool apply_option(const std::string& name, const std::string& value, WindowOptions* options,
                  std::string* error) {
  if (name == "--dir") {
    // Without this check `--dir ""` would replace the default "." by an empty path.
    if (value.empty()) {
      *error = "--dir needs a folder";
      return false;
    }
    options->directory = value;
    // The path alone cannot tell `--dir .` from no option at all, as "." is also the default.
    options->directory_given = true;
    return true;
  }
  if (name == "--start") {
    if (value.empty()) {
      *error = "--start needs a moment";
      return false;
    }
    // Kept as text: nothing here checks that the run has such a moment, so a misspelt one still
    // parses.
    options->start = value;
    return true;
  }
  if (name == "--save-place") {
    if (value.empty()) {
      *error = "--save-place needs a file";
      return false;
    }
    // Having a value at all is what makes WindowRun::save_place() write the file on exit.
    options->save_place = value;
    return true;
  }
  if (name == "--present") {
    // Parsed into a local because the option's field is an optional: after a bad word it stays
    // unset instead of holding a mode nobody chose.
    PresentMode present{};
    if (!parse_present(value, &present, error))
      return false;
    // Once set, this wins over the choice WindowRun makes from the display's refresh rate, so
    // `--present vsync` holds even where the rate is unknown.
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
  // What is left is --renderer.
  if (!parse_renderer_name(value, &options->renderer)) {
    *error = "bad renderer '" + value + "' (auto, software or accelerated)";
    return false;
  }
  // Tells `--renderer auto` from no option, since both leave the choice at automatic.
  options->renderer_given = true;
  return true;
}

}  // namespace

// Also reads VELMARIN_RENDERER's value, so it only reports failure and leaves the wording to its
// caller. `*renderer` keeps its value on an unknown name.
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

// Starts from a fresh WindowOptions, so nothing set in the caller's struct before the call
// survives it.
bool parse_window_options(const std::vector<std::string>& args, WindowOptions* options,
                          std::string* error) {
  *options = WindowOptions();
  // The first list holds the bare switches, the second the options followed by a value. Each name
  // here must also be handled in `apply` or apply_option().
  const frontend::OptionNames names = {
      {"--fullscreen", "--stats", "--paused"},
      {"--dir", "--present", "--renderer", "--start", "--save-place", "--look"},
      {}};
  // Switches are set here without looking at `value`; any other name goes on to apply_option(),
  // whose result decides whether the parse continues to succeed.
  auto apply = [options](const std::string& name, const std::string& value, std::string* error) {
    if (name == "--fullscreen")
      options->fullscreen = true;
    else if (name == "--stats")
      options->stats = true;
    else if (name == "--paused")
      options->paused = true;
    else
      return apply_option(name, value, options, error);
    return true;
  };
  return frontend::read_options(args, names, apply, &options->help, error);
}

// The keys' part comes from the key table, but the defaults named in the text are typed by hand
// and must be kept in step with WindowOptions.
std::string window_usage() {
  return "usage: velmarin [options]\n"
         "Plays the demo in a window, paced by the VGA's 70.086 retraces a second.\n"
         "  --dir DIR              folder holding the picture files (default: the current one\n"
         "                         when it holds them, else the program's or the installed ones)\n"
         "  --start MOMENT         begin at a moment of the run: a retrace number, a time\n"
         "                         (4:31, 271s, 4m31s, 271.5s: the last retrace begun by\n"
         "                         then), a state's name (television, ball-scroller, ...; a\n"
         "                         wrong one lists them) or STATE+N, N retraces into it\n"
         "  --paused               start paused\n"
         "  --save-place FILE      on exit, write the moment reached (and \"paused\") to FILE\n"
         "  --fullscreen           start in fullscreen (a 70 Hz display mode where there is one)\n"
         "  --present MODE         how frames reach the display: vsync (default where the\n"
         "                         display's refresh rate is known) presents once per display\n"
         "                         refresh, the newest retrace; latest presents each new retrace\n"
         "                         at once, without vsync\n"
         "  --renderer NAME        auto (default), software or accelerated (OpenGL draws the\n"
         "                         look); auto takes SDL's software renderer where the only\n"
         "                         OpenGL is a software one; VELMARIN_RENDERER=NAME does the same\n"
         "  --look LOOK            sharp (even square pixels) or crt (default: a VGA monitor\n"
         "                         of 1993: 400 double-scanned lines, aperture grille, glow);\n"
         "                         C switches between them while playing\n"
         "  --stats                on exit, report retraces, presents, drops and lateness\n"
         "                         on standard error\n"
         "Keys (the player's; the demo itself only answers Escape, and no other key of\n"
         "these reaches it):\n" +
         frontend::key_usage(frontend::player_window) +
         "Exit code: the demo's own (0; 1 when a picture file cannot be loaded); 2 for a bad\n"
         "command line, a moment the run does not have, or no display; 5 when standard\n"
         "output refuses the farewell text; 6 when the display is lost during the run.\n";
}

}  // namespace window
