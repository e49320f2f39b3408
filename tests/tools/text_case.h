// Running text rule cases: a valid text, one change to its bytes, and the problem expected.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/content/text_layout.h"
#include "tools/content/text_notation.h"

namespace content_test {

// The bytes of a valid source of `id`, parsed; throws if the source has notation errors.
content::ParsedText parsed(content::TextId id, const std::string& source);

// Edits that keep each byte's line and column in step.
void set_byte(content::ParsedText* text, size_t index, uint8_t byte);
void erase_byte(content::ParsedText* text, size_t index);
void insert_byte(content::ParsedText* text, size_t index, uint8_t byte);
void cut_at(content::ParsedText* text, size_t length);

struct TextRuleCase {
  std::string name;
  std::function<void(content::ParsedText*)> change;
  std::string what;  // a part of the expected problem; empty: none expected
};

// Applies each case to `valid` and expects its problem (or none) from `check`.
void expect_cases(const content::ParsedText& valid,
                  const std::function<content::Problems(const content::ParsedText&)>& check,
                  const std::vector<TextRuleCase>& cases);

}  // namespace content_test
