// The four texts the demo carries: their sources under texts/, their symbols, the named codes
// their notation knows and whether the build appends the terminating 0.
#pragma once

#include <array>
#include <cstdint>

#include "content/texts.h"
#include "tools/content/text_notation.h"

namespace content {

enum class TextId { scroll, writer, television, ball };

struct TextRole {
  TextId id;
  const char* file;       // under texts/
  const char* symbol;     // the byte array in content/texts.h
  const char* size_name;  // its size constant there
  std::vector<NamedCode> codes;
  bool terminated;  // the build appends a 0
  size_t bytes;     // without the terminator
};

constexpr const char* texts_folder = "texts";
// The longest text is a few kilobytes of source; this only keeps a stray large file out.
constexpr std::uintmax_t max_text_source_bytes = 256 * 1024;

const std::array<TextRole, 4>& text_roles();
const TextRole& text_role(TextId id);

// The television text's blocks: what each holds and the channel command that ends it.
struct TelevisionBlock {
  int line_breaks;
  int typed;  // characters, spaces included
  int channel;
};
constexpr std::array<TelevisionBlock, 13> television_blocks = {{{13, 200, 1},
                                                                {14, 323, 4},
                                                                {2, 48, 2},
                                                                {10, 192, 5},
                                                                {8, 144, 7},
                                                                {5, 116, 5},
                                                                {7, 131, 3},
                                                                {9, 135, 6},
                                                                {7, 133, 1},
                                                                {5, 111, 4},
                                                                {13, 325, 4},
                                                                {13, 325, 4},
                                                                {9, 211, 4}}};

}  // namespace content
