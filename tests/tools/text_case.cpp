// Text rule case running.
#include "text_case.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace content_test {

// Parses a valid text, then runs a list of edits against it, each on a fresh copy, and looks for
// the expected words in the joined problem lines. The helpers that add or remove bytes change the
// byte vector together with its line and column vectors, which must stay equally long because the
// same index in the three speaks of the same byte.
content::ParsedText parsed(content::TextId id, const std::string& source) {
  content::Problems problems;
  const content::TextRole& role = content::text_role(id);
  content::ParsedText text =
      content::parse_text_notation(source, role.codes, std::string(role.file), &problems);
  if (!problems.empty()) {
    throw std::runtime_error(content::problem_line(problems[0]));
  }
  return text;
}

void set_byte(content::ParsedText* text, size_t index, uint8_t byte) {
  text->bytes.at(index) = byte;
}

void erase_byte(content::ParsedText* text, size_t index) {
  text->bytes.erase(text->bytes.begin() + static_cast<std::ptrdiff_t>(index));
  text->lines.erase(text->lines.begin() + static_cast<std::ptrdiff_t>(index));
  text->columns.erase(text->columns.begin() + static_cast<std::ptrdiff_t>(index));
}

void insert_byte(content::ParsedText* text, size_t index, uint8_t byte) {
  // The new byte takes the position of the byte it lands before, or of the last byte when added at
  // the end: index 10 of 10 reads entry 9. On an empty text size() - 1 wraps to the largest value,
  // and the empty checks below choose 1 without using `near`.
  const size_t near = std::min(index, text->lines.size() - 1);
  const int line = text->lines.empty() ? 1 : text->lines[near];
  const int column = text->columns.empty() ? 1 : text->columns[near];
  text->bytes.insert(text->bytes.begin() + static_cast<std::ptrdiff_t>(index), byte);
  text->lines.insert(text->lines.begin() + static_cast<std::ptrdiff_t>(index), line);
  text->columns.insert(text->columns.begin() + static_cast<std::ptrdiff_t>(index), column);
}

void cut_at(content::ParsedText* text, size_t length) {
  text->bytes.resize(length);
  text->lines.resize(length);
  text->columns.resize(length);
}

void expect_cases(const content::ParsedText& valid,
                  const std::function<content::Problems(const content::ParsedText&)>& check,
                  const std::vector<TextRuleCase>& cases) {
  for (const TextRuleCase& c : cases) {
    content::ParsedText text = valid;
    c.change(&text);
    const content::Problems problems = check(text);
    // A change may break more than one rule, so the problems are joined and the expected one may
    // be anywhere among them.
    std::string all;
    for (const content::Problem& problem : problems) {
      all += content::problem_line(problem) + "\n";
    }
    if (c.what.empty()) {
      EXPECT_TRUE(problems.empty()) << c.name << ":\n" << all;
    } else {
      EXPECT_NE(all.find(c.what), std::string::npos)
          << c.name << ": expected\n  " << c.what << "\nin\n"
          << all;
    }
  }
}

}  // namespace content_test
