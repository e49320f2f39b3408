// Checks several texts share: the byte count and the set of bytes a text may hold.
#pragma once

#include <functional>
#include <string>

#include "tools/content/problem.h"
#include "tools/content/text_notation.h"

namespace content {

// A text with many bad bytes reports only the first few.
constexpr size_t most_byte_problems = 10;

// "byte N" for messages.
std::string at_byte(size_t index);

// Adds a problem unless the text is `expected` bytes long; true if it is.
bool check_byte_count(const ParsedText& text, size_t expected, const std::string& extra,
                      Problems* problems);

// Reports every byte (up to most_byte_problems) for which `allowed` fails; `allowed_text` says
// what the text may hold. True if all bytes are allowed.
bool check_allowed_bytes(const ParsedText& text, const std::function<bool(uint8_t)>& allowed,
                         const std::string& allowed_text, Problems* problems);

bool is_upper_letter(uint8_t byte);

}  // namespace content
