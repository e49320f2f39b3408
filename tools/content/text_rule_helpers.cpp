// Shared text checks.
#include "tools/content/text_rule_helpers.h"

namespace content {

std::string at_byte(size_t index) {
  return "byte " + std::to_string(index);
}

bool check_byte_count(const ParsedText& text, size_t expected, const std::string& extra,
                      Problems* problems) {
  if (text.bytes.size() == expected) {
    return true;
  }
  problems->push_back({text.file, "stands for " + std::to_string(text.bytes.size()) +
                                      " bytes, must be " + std::to_string(expected) + extra});
  return false;
}

bool check_allowed_bytes(const ParsedText& text, const std::function<bool(uint8_t)>& allowed,
                         const std::string& allowed_text, Problems* problems) {
  size_t bad = 0;
  for (size_t i = 0; i < text.bytes.size(); ++i) {
    if (allowed(text.bytes[i])) {
      continue;
    }
    if (++bad <= most_byte_problems) {
      problems->push_back({text.where(i), at_byte(i) + " is " + describe_byte(text.bytes[i]) +
                                              "; the text may hold only " + allowed_text});
    }
  }
  if (bad > most_byte_problems) {
    problems->push_back({text.file, std::to_string(bad - most_byte_problems) +
                                        " more bytes the text may not hold"});
  }
  return bad == 0;
}

bool is_upper_letter(uint8_t byte) {
  return byte >= 'A' && byte <= 'Z';
}

}  // namespace content
