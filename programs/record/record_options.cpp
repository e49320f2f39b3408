// Command-line parsing for velmarin-record (the loop is the front ends' shared one); every option
// but --help and --key takes one value and may be given once.
#include "programs/record/record_options.h"

#include <set>

#include "programs/frontend/decimal_number.h"
#include "programs/frontend/option_loop.h"
#include "programs/record/video_timeline.h"

namespace record {
namespace {

// On an unknown name the format is left as it was and only the error is written.
bool parse_format(const std::string& value, DumpFormat* format, std::string* error) {
  if (value == "png") {
    *format = DumpFormat::png;
  } else if (value == "raw") {
    *format = DumpFormat::raw;
  } else if (value == "both") {
    *format = DumpFormat::both;
  } else {
    *error = "bad format '" + value + "' (png, raw or both)";
    return false;
  }
  return true;
}

bool parse_segments(const std::string& value, std::optional<unsigned>* segments,
                    std::string* error) {
  uint64_t count = 0;
  // The range is checked on the 64-bit count, before the cast to unsigned could cut a huge number
  // down to one that looks valid. Zero is refused too, since leaving the option out is how the
  // choice is left to the program.
  if (!frontend::parse_decimal(value, &count) || count == 0 || count > max_segments) {
    *error = "bad segment count '" + value + "' (want 1-" + std::to_string(max_segments) + ")";
    return false;
  }
  *segments = static_cast<unsigned>(count);
  return true;
}

// Stores one option's value. --video-size and --video-rate are kept aside until the video's kind
// is known.
bool apply_option(const std::string& name, const std::string& value, RecordOptions* options,
                  std::optional<VideoSize>* video_size, FrameRate* video_rate, std::string* error) {
  // The names come from the table in parse_record_options, which handles --quiet and -q itself.
  // Each branch either stores the text as given or returns the verdict of a parser, whose error
  // message then ends the parse.
  if (name == "--video") {
    options->video_file = value;
  } else if (name == "--video-rate") {
    return parse_video_rate(value, video_rate, error);
  } else if (name == "--video-from") {
    options->video_from = value;
  } else if (name == "--video-to") {
    options->video_to = value;
  } else if (name == "--video-segments") {
    return parse_segments(value, &options->video_segments, error);
  } else if (name == "--video-size") {
    // Parsed into a local first, so that the optional is filled only by a valid size; left empty,
    // it tells resolve_video_settings that none was given.
    VideoSize size;
    if (!parse_video_size(value, &size, error))
      return false;
    *video_size = size;
  } else if (name == "--dir") {
    options->directory = value;
    // The directory has a value in either case, so this flag is what lets main tell
    // choose_picture_folder whether the user named it.
    options->directory_given = true;
  } else if (name == "--dump") {
    options->dump_directory = value;
  } else if (name == "--trace") {
    options->trace_file = value;
  } else if (name == "--frames") {
    return FrameSelection::parse(value, &options->frames, error);
  } else if (name == "--format") {
    return parse_format(value, &options->format, error);
  } else if (name == "--max-frames") {
    return frontend::parse_frame_limit(value, &options->max_frames, error);
  } else {
    // What is left here is --key, the one name in the table without a comparison above. A new
    // option that is added to the table but gets no branch would be read as a key press.
    KeyPress key{};
    if (!frontend::parse_key_press(value, &key, error))
      return false;
    // Appended, not assigned, because --key may be repeated; the presses stay in command-line
    // order.
    options->keys.push_back(key);
  }
  return true;
}

// The options that belong together, once all are read.
bool check_combination(const std::set<std::string>& seen, std::string* error) {
  // The inequality is true when exactly one of the two was given; both or neither pass.
  if (seen.contains("--dump") != seen.contains("--frames")) {
    *error = "--dump and --frames go together";
    return false;
  }
  // With the pair checked above, a --dump found here also means --frames was given, so --format
  // needs no test of its own for that.
  if (seen.contains("--format") && !seen.contains("--dump")) {
    *error = "--format needs --dump";
    return false;
  }
  // With several of these given and no --video, the error names the first in this list, not the
  // first on the command line.
  for (const char* video_option :
       {"--video-size", "--video-rate", "--video-from", "--video-to", "--video-segments"}) {
    if (seen.contains(video_option) && !seen.contains("--video")) {
      *error = std::string(video_option) + " needs --video";
      return false;
    }
  }
  return true;
}

}  // namespace

// Works in stages: read every option, check which were given together, then settle the video from
// its file name and size. The result starts from the defaults, so nothing from an earlier call
// survives, but it is filled while reading: after a false return it may hold some of the options
// and should not be used.
bool parse_record_options(const std::vector<std::string>& args, RecordOptions* options,
                          std::string* error) {
  *options = RecordOptions();
  // The names are kept because the values alone can't show what was given: a format of png may be
  // the default or the user's choice, and only the latter needs --dump.
  std::set<std::string> seen;
  std::optional<VideoSize> video_size;
  // Starts at the VGA's own rate, which stands unless --video-rate replaces it.
  FrameRate video_rate = vga_frame_rate();
  // Three lists: options without a value, options that take one, and those of the latter that may
  // be repeated. A name added here also needs its branch in apply_option and its line in
  // record_usage.
  const frontend::OptionNames names = {
      {"--quiet", "-q"},
      {"--dir", "--key", "--dump", "--frames", "--format", "--trace", "--max-frames", "--video",
       "--video-size", "--video-rate", "--video-from", "--video-to", "--video-segments"},
      {"--key"}};
  auto apply = [&](const std::string& name, const std::string& value, std::string* error) {
    // Recorded under the spelling used, so --quiet and -q are two entries; neither is looked up
    // afterwards.
    seen.insert(name);
    if (name == "--quiet" || name == "-q") {
      options->quiet = true;
      return true;
    }
    return apply_option(name, value, options, &video_size, &video_rate, error);
  };
  if (!frontend::read_options(args, names, apply, &options->help, error))
    return false;
  // Help returns before the combination checks, so --help beside a lone --dump prints the usage
  // instead of an error.
  if (options->help)
    return true;
  // Done only after the whole command line is read, so that --format may come before the --dump it
  // needs.
  if (!check_combination(seen, error))
    return false;
  // No video setting is lost by stopping here: check_combination has already refused the --video
  // options given without --video.
  if (!options->video_file)
    return true;
  // The file and the size are settled together only now, since --video-size may come before
  // --video on the command line and the default size depends on the kind of file.
  if (!resolve_video_settings(*options->video_file, video_size, &options->video, error))
    return false;
  // The rate is no argument of resolve_video_settings, so it is stored separately once that has
  // succeeded.
  options->video.rate = video_rate;
  return true;
}

// The text is written by hand: defaults and limits such as 200000 frames or 1440x1080 are not
// taken from the constants behind them, so a change there must be repeated here.
std::string record_usage() {
  return "usage: velmarin-record [options]\n"
         "Runs the demo headless on a virtual clock, as fast as the machine goes.\n"
         "  --dir DIR           folder holding the picture files (default: the current one\n"
         "                      when it holds them, else the program's or the installed ones)\n"
         "  --key FRAME:NAME    press a key as retrace FRAME begins, release it 5 frames later;\n"
         "                      NAME is esc, space, enter, tab, backspace, a-z, 0-9, f1-f12, up,\n"
         "                      down, left, right, lshift, rshift, ctrl, alt or a make code 0xNN;\n"
         "                      FRAME 0 is before the start; repeatable\n"
         "  --dump DIR          write frames to DIR (created if missing); needs --frames\n"
         "  --frames LIST       comma list of N, A-B, every:K, all, last\n"
         "  --format FORMAT     png (default), raw or both\n"
         "  --trace FILE        write 'FRAME STATE' each time the run order enters a state\n"
         "  --video FILE        write every retrace as one frame of a video at the VGA's\n"
         "                      70.086 Hz, through ffmpeg: FILE.avi lossless ZMBV (small),\n"
         "                      FILE.mkv lossless FFV1 (every frame whole), FILE.mp4 H.264\n"
         "  --video-size SIZE   native (320x200 shown at 4:3) or WxH, scaled nearest-neighbour\n"
         "                      to the largest 4:3 picture in it, black bars beside it\n"
         "                      (default: native for .avi and .mkv, 1440x1080 for .mp4)\n"
         "  --video-rate RATE   native (default), or 60, 50 or 30: each frame the retrace a\n"
         "                      monitor at that rate would show\n"
         "  --video-from MOMENT the video shows the pictures after MOMENT (default: the start)\n"
         "  --video-to MOMENT   ... up to MOMENT (default: the end); a MOMENT is a retrace\n"
         "                      number, a time (4:31, 271s, 4m31s: the last retrace begun by\n"
         "                      then) or a state of --trace, e.g. --video-from television\n"
         "                      --video-to television-fade holds the television scene\n"
         "  --video-segments N  encode in N segments side by side, joined without coding them\n"
         "                      again (default: one a processor, each at least 5 s)\n"
         "  --max-frames N      stop with exit code 3 before retrace N+1 (default 200000)\n"
         "  -q, --quiet         no progress line and no closing line for the video (errors\n"
         "                      still come); the progress line shows only on a terminal\n"
         "Without --key ...:esc, Escape is pressed 5400 frames into the ball scroller.\n"
         "Exit code: the demo's own; 2 for a bad command line or an output refused before the\n"
         "run, 3 for the frame limit, 4 for a video that could not be written, 5 for another\n"
         "output that could not be written whole (standard output, a frame, the trace).\n";
}

}  // namespace record
