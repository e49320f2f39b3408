// The notation of the text sources (content/texts/*.txt): characters stand for themselves,
// `{N}`, `{spaces N}` and each text's named codes write control bytes, `#` at the start of a
// line makes a comment, and newlines are for the editor only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/problem.h"

namespace content {

struct NamedCode {
  const char* name;
  uint8_t byte;
  bool takes_argument;  // `{name N}` writes the byte, then N
};

// The bytes a source stands for, each with the source line and column (1-based) of the character
// or code that wrote it: the bytes of one {spaces N} share its place.
struct ParsedText {
  std::string file;
  std::vector<uint8_t> bytes;
  std::vector<int> lines;
  std::vector<int> columns;

  // "file:line:column" of byte `index` (the last byte's for an index past it).
  std::string where(size_t index) const;
  // Whether bytes first ... last - 1 all came from one piece of notation.
  bool from_one_code(size_t first, size_t last) const;
};

// No text of the demo comes near this; `{spaces N}` could otherwise blow a small source up.
constexpr size_t most_text_bytes = 65536;

// Reads `source`; notation errors are added to `problems` (naming `file` and the line) and
// leave their bytes out. A text that would stand for more than most_text_bytes is cut there, with
// a problem.
ParsedText parse_text_notation(const std::string& source, const std::vector<NamedCode>& codes,
                               const std::string& file, Problems* problems);

// A byte as a message shows it: 'A', space, or code 13.
std::string describe_byte(uint8_t byte);

}  // namespace content
