// Palette source reader: one statement a line, `#` comments, later statements overriding earlier
// ones, includes read in place relative to the including file.
#include "tools/content/palette_source.h"

#include "tools/content/text_file.h"

#include "files/readable_file.h"

#include <charconv>
#include <sstream>
#include <system_error>
#include <vector>

namespace content {
namespace {

// Palette sources are a few kilobytes; anything this large is not one.
constexpr std::uintmax_t max_source_bytes = 1 << 20;

// State shared by a whole read, includes nested at any depth: each file writes into the same
// palette, so a later statement overrides an earlier one whichever file holds it.
struct Reader {
  PaletteSource* palette;
  std::string* error;
  std::vector<std::filesystem::path> open_files;  // the include chain, outermost first
};

// Holds its file by reference, so a Line must not outlive the path given to read_file; it lives
// for one pass of that function's loop.
struct Line {
  const std::filesystem::path& file;
  int number;
  std::vector<std::string> words;
};

// Always returns false, so a statement can report and stop in one return; the first failure ends
// the read, so no later message overwrites it.
bool fail(Reader& reader, const Line& line, const std::string& what) {
  *reader.error = line.file.string() + ":" + std::to_string(line.number) + ": " + what;
  return false;
}

std::vector<std::string> split_words(const std::string& text) {
  // Without a '#', find gives npos and substr keeps the whole line. Extraction skips any
  // whitespace, so the carriage return of a CRLF line ending never reaches a word.
  std::istringstream stream(text.substr(0, text.find('#')));
  std::vector<std::string> words;
  for (std::string word; stream >> word;) {
    words.push_back(word);
  }
  return words;
}

// Parses words[index] as a whole number within lo..hi.
bool number(Reader& reader, const Line& line, size_t index, int lo, int hi, const char* what,
            int* value) {
  const std::string& word = line.words[index];
  long long parsed = 0;
  auto [end, code] = std::from_chars(word.data(), word.data() + word.size(), parsed);
  // Parsing stops at the first character that doesn't fit, so "12x" leaves end short of the word's
  // end and is refused rather than read as 12.
  if (code == std::errc::invalid_argument || end != word.data() + word.size()) {
    return fail(reader, line, "'" + word + "' is not a number");
  }
  // On overflow from_chars leaves parsed at 0, which may lie within lo..hi, so the code must be
  // tested as well as the range.
  if (code == std::errc::result_out_of_range || parsed < lo || parsed > hi) {
    return fail(reader, line,
                std::string(what) + " " + word + " is out of range " + std::to_string(lo) + "-" +
                    std::to_string(hi));
  }
  *value = static_cast<int>(parsed);
  return true;
}

// Declared ahead because an include statement calls back into read_file, which itself runs the
// statements.
bool read_file(Reader& reader, const std::filesystem::path& file);

bool include_statement(Reader& reader, const Line& line) {
  if (line.words.size() != 2) {
    return fail(reader, line, "include takes one file name");
  }
  const std::filesystem::path target = line.file.parent_path() / line.words[1];
  std::error_code code;
  const std::filesystem::path identity = std::filesystem::weakly_canonical(target, code);
  // Only files still being read count, so two files may each include the same base; a file that
  // reaches itself through its includes is refused.
  for (const std::filesystem::path& open : reader.open_files) {
    if (open == identity) {
      return fail(reader, line, "include cycle: " + target.string() + " is already being read");
    }
  }
  std::string why;
  // Checked here so that an unreadable target is reported at the line of the include statement;
  // read_file's own message would name only the target.
  if (!files::readable_regular_file(target, &why)) {
    return fail(reader, line, "cannot include " + target.string() + ": " + why);
  }
  return read_file(reader, target);
}

bool colour_statement(Reader& reader, const Line& line) {
  if (line.words.size() != 5) {
    return fail(reader, line,
                "colour takes 4 numbers (index, red, green, blue), not " +
                    std::to_string(line.words.size() - 1));
  }
  int index = 0;
  // The channels are gathered here first, so a bad one leaves the colour and its defined flag
  // untouched.
  std::array<int, 3> rgb{};
  if (!number(reader, line, 1, 0, 255, "colour index", &index)) {
    return false;
  }
  for (size_t c = 0; c < 3; ++c) {
    if (!number(reader, line, 2 + c, 0, 63, "channel value", &rgb[c])) {
      return false;
    }
  }
  for (size_t c = 0; c < 3; ++c) {
    reader.palette->colours[index][c] = static_cast<uint8_t>(rgb[c]);
  }
  reader.palette->defined[index] = true;
  return true;
}

bool ramp_statement(Reader& reader, const Line& line) {
  const size_t args = line.words.size() - 1;
  // Two indices plus 3 numbers a stop: two stops make 8 arguments, three make 11; 9 or 10 would
  // leave a stop incomplete.
  if (args < 8 || (args - 2) % 3 != 0) {
    return fail(reader, line,
                "ramp takes two indices and two or more stops of 3 numbers, not " +
                    std::to_string(args) + " numbers");
  }
  int a = 0, b = 0;
  if (!number(reader, line, 1, 0, 255, "colour index", &a) ||
      !number(reader, line, 2, 0, 255, "colour index", &b)) {
    return false;
  }
  // Equal indices must be refused too: ramp_channel divides by b - a.
  if (a >= b) {
    return fail(reader, line,
                "ramp runs from " + std::to_string(a) + " to " + std::to_string(b) +
                    ": the first index must be below the second");
  }
  const size_t stop_count = (args - 2) / 3;
  // Regrouped by channel, since ramp_channel interpolates one channel at a time.
  std::array<std::vector<int>, 3> stops;
  for (size_t s = 0; s < stop_count; ++s) {
    for (size_t c = 0; c < 3; ++c) {
      int value = 0;
      if (!number(reader, line, 3 + s * 3 + c, 0, 63, "channel value", &value)) {
        return false;
      }
      stops[c].push_back(value);
    }
  }
  for (int i = a; i <= b; ++i) {
    for (size_t c = 0; c < 3; ++c) {
      reader.palette->colours[i][c] = ramp_channel(a, b, i, stops[c]);
    }
    reader.palette->defined[i] = true;
  }
  return true;
}

// Needs at least one word; read_file passes over blank and comment-only lines before calling it.
bool statement(Reader& reader, const Line& line) {
  const std::string& keyword = line.words[0];
  if (keyword == "include") {
    return include_statement(reader, line);
  }
  if (keyword == "colour") {
    return colour_statement(reader, line);
  }
  if (keyword == "ramp") {
    return ramp_statement(reader, line);
  }
  return fail(reader, line, "unknown statement '" + keyword + "'");
}

bool read_file(Reader& reader, const std::filesystem::path& file) {
  std::string text, why;
  if (!read_small_file(file, max_source_bytes, &text, &why)) {
    *reader.error = file.string() + ": " + why;
    return false;
  }
  std::error_code code;
  reader.open_files.push_back(std::filesystem::weakly_canonical(file, code));
  std::istringstream lines(text);
  int number = 0;
  bool ok = true;
  // A failure ends the loop instead of returning, so the pop below runs either way and open_files
  // again holds just the including files.
  for (std::string raw; ok && std::getline(lines, raw);) {
    // Blank and comment lines are counted too, so the number matches what an editor shows,
    // starting at 1.
    Line line{file, ++number, split_words(raw)};
    ok = line.words.empty() || statement(reader, line);
  }
  reader.open_files.pop_back();
  return ok;
}

}  // namespace

uint8_t ramp_channel(int a, int b, int i, std::span<const int> stops) {
  // t = (i - a) / (b - a) * (stops - 1) kept as the exact fraction position / steps.
  const int steps = b - a;
  // For a=0, b=4 and stops 0, 63, colour 1 has steps 4 and position 1: segment 0, remainder 1.
  // Then twice = 2 * (0 * 4 + 63 * 1) + 4 = 130, and 130 / 8 gives 16, which is 15.75 rounded.
  const int position = (i - a) * static_cast<int>(stops.size() - 1);
  const size_t segment = static_cast<size_t>(position / steps);
  // At i = b the position is steps * (stops - 1), so segment is the last stop and there is no next
  // one to read below.
  if (segment + 1 >= stops.size()) {
    return static_cast<uint8_t>(stops.back());
  }
  const int remainder = position % steps;
  const int from = stops[segment];
  // Negative where the ramp falls; halves still round up: from 63 to 0 over 2 steps, the middle is
  // 128 / 4 = 32.
  const int rise = stops[segment + 1] - from;
  // round-half-up(from + rise * remainder / steps) = floor((2 * (from * steps + rise * remainder) +
  // steps) / (2 * steps)); the value lies between two stops, so the numerator is never negative.
  const int twice = 2 * (from * steps + rise * remainder) + steps;
  return static_cast<uint8_t>(twice / (2 * steps));
}

bool read_palette_source(const std::filesystem::path& file, PaletteSource* palette,
                         std::string* error) {
  // Filled apart from the caller's palette, which changes only on success and is then replaced
  // whole, leaving no colours from before.
  PaletteSource parsed;
  // Gives fail a string to write to even when the caller passes a null error.
  std::string message;
  Reader reader{&parsed, &message, {}};
  if (!read_file(reader, file)) {
    if (error) {
      *error = message;
    }
    return false;
  }
  *palette = parsed;
  return true;
}

}  // namespace content
