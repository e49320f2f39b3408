// Checks several texts share: the byte count, the set of bytes a text may hold, and the wording of
// a stretch that must keep its length.
#pragma once

#include <functional>
#include <string>

#include "tools/content/problem.h"
#include "tools/content/text_notation.h"

namespace content {

// A text with many bad bytes reports only the first few runs of them.
constexpr size_t most_byte_problems = 10;

// "1 byte", "5 bytes"; the same for any other unit.
std::string count_of(size_t count, const std::string& unit);

// "it" for one, "them" for more.
std::string them(size_t count);

// Adds a problem unless the text is `expected` bytes long; true if it is.
bool check_byte_count(const ParsedText& text, size_t expected, const std::string& extra,
                      Problems* problems);

// Reports the bytes for which `allowed` fails, a run of them on one line as one problem (up to
// most_byte_problems runs): letters in lower case where capitals are allowed say to write
// capitals, any other byte says what the text may hold (`allowed_text`). Only bytes `checked`
// marks are looked at (all when it is empty). True if all bytes are allowed.
bool check_allowed_bytes(const ParsedText& text, const std::function<bool(uint8_t)>& allowed,
                         const std::string& allowed_text, Problems* problems,
                         const std::vector<bool>& checked = {});

bool is_upper_letter(uint8_t byte);

// Orders a text's problems as they stand in its source, those about the whole text last.
void sort_by_place(const ParsedText& text, Problems* problems);

// How a stretch of text that must keep its length is off: "5 bytes too long" or "2 bytes too
// short"; empty when it is `expected` long.
std::string length_error(size_t length, size_t expected);

}  // namespace content
