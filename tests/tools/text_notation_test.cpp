// The text notation: what each piece of source stands for, and the errors that name their line.
#include "tools/content/text_notation.h"

#include <gtest/gtest.h>

#include "tools/content/text_layout.h"

namespace {

using content::NamedCode;
using content::ParsedText;
using content::Problems;

// Feeds small sources to the parser and compares what comes back: the bytes, the line and column
// kept for each byte, and the list of problems. The two tables of named codes come from the text
// roles, since a source can be right for one text and wrong for another: {br} is a television code
// but unknown to the writer. Tables of cases hold the good and the bad sources, and separate tests
// cover places, escaping and the two limits, on bytes and on problems.
const std::vector<NamedCode>& writer_codes() {
  return content::text_role(content::TextId::writer).codes;
}
// Needed for codes with an argument: {channel 7} stands for two bytes, the code 1 and then the 7.
const std::vector<NamedCode>& television_codes() {
  return content::text_role(content::TextId::television).codes;
}

struct NotationCase {
  std::string name;
  std::string source;
  // Only the address is kept, so the table must outlive the case; the functions above return
  // references, not copies.
  const std::vector<NamedCode>* codes;
  std::vector<uint8_t> bytes;
};

TEST(TextNotationTest, SourceStandsForItsBytes) {
  const std::vector<NotationCase> cases = {
      {"plain characters, newlines left out",
       "AB C\nD.\n",
       &writer_codes(),
       {'A', 'B', ' ', 'C', 'D', '.'}},
      {"comment lines left out", "# a note {x}\nA\n#B\n", &writer_codes(), {'A'}},
      {"a # inside a line is itself", "A#B", &writer_codes(), {'A', '#', 'B'}},
      {"decimal bytes", "{0}{13}{255}", &writer_codes(), {0, 13, 255}},
      {"runs of spaces", "A{spaces 3}B", &writer_codes(), {'A', ' ', ' ', ' ', 'B'}},
      {"writer names", "{down}{up}{half}{fold}{mirror}{end}", &writer_codes(), {13, 9, 6, 1, 2, 5}},
      {"television names with an argument",
       "{br}{channel 7}{ channel  2 }",
       &television_codes(),
       {13, 1, 7, 1, 2}},
      {"CR LF line ends are newlines too", "A\r\nB\r\n", &writer_codes(), {'A', 'B'}},
      {"trailing spaces are spaces", "A \nB", &writer_codes(), {'A', ' ', 'B'}},
      {"no final newline", "AB", &writer_codes(), {'A', 'B'}},
      {"empty source", "", &writer_codes(), {}},
  };
  for (const NotationCase& c : cases) {
    Problems problems;
    const ParsedText text = content::parse_text_notation(c.source, *c.codes, "t.txt", &problems);
    // The streamed message is evaluated only when the check fails, so problems[0] is not read from
    // an empty list.
    EXPECT_TRUE(problems.empty()) << c.name << ": " << problems[0].what;
    EXPECT_EQ(text.bytes, c.bytes) << c.name;
    // Lines and columns run parallel to the bytes, so {spaces 3} must add three entries to each.
    EXPECT_EQ(text.lines.size(), text.bytes.size()) << c.name;
    EXPECT_EQ(text.columns.size(), text.bytes.size()) << c.name;
  }
}

// Each byte keeps the line and column of what wrote it: a code's bytes share the code's place.
TEST(TextNotationTest, BytesRememberTheirPlaces) {
  Problems problems;
  const ParsedText text = content::parse_text_notation("# head\nA{spaces 2}\n\nB{down}\n",
                                                       writer_codes(), "w.txt", &problems);
  ASSERT_EQ(text.bytes.size(), 5u);
  EXPECT_EQ(text.lines, (std::vector<int>{2, 2, 2, 4, 4}));
  EXPECT_EQ(text.columns, (std::vector<int>{1, 2, 2, 1, 2}));
  EXPECT_EQ(text.where(3), "w.txt:4:1");
  EXPECT_EQ(text.where(99), "w.txt:4:2");  // past the end: the last byte's place
  // The end is exclusive: bytes 1 and 2 are the two spaces of one code, while bytes 0 and 1 are
  // the A and a space.
  EXPECT_TRUE(text.from_one_code(1, 3));
  EXPECT_FALSE(text.from_one_code(0, 2));
}

struct ErrorCase {
  std::string name;
  std::string source;
  std::string where;
  std::string what;  // a part of the message
};

TEST(TextNotationTest, ErrorsNameLineAndColumn) {
  const std::vector<ErrorCase> cases = {
      {"unknown code", "AB\nC{tab}", "t.txt:2:2", "unknown code {tab}; this text knows"},
      {"another text's code", "{br}", "t.txt:1:1", "unknown code {br}"},
      {"unclosed brace", "A\n\nB{down", "t.txt:3:2", "'{' without a closing '}'"},
      {"brace closed on the next line", "{down\nA", "t.txt:1:1", "without a closing '}'"},
      {"stray closing brace", "A}", "t.txt:1:2", "'}' without an opening '{'"},
      {"byte too large", "{256}", "t.txt:1:1", "unknown code {256}"},
      {"negative byte", "{-1}", "t.txt:1:1", "unknown code {-1}"},
      {"spaces without count", "{spaces}", "t.txt:1:1", "unknown code {spaces}"},
      {"spaces zero", "{spaces 0}", "t.txt:1:1", "{spaces N} needs a count of 1-9999, not '0'"},
      {"spaces not a number", "{spaces x}", "t.txt:1:1", "needs a count of 1-9999, not 'x'"},
      {"named code with an argument", "{down 2}", "t.txt:1:1", "{down} takes no argument"},
      {"raw tab", "A\tB", "t.txt:1:2", "holds the raw control character code 9"},
      {"empty braces", "{}", "t.txt:1:1", "unknown code {}"},
  };
  for (const ErrorCase& c : cases) {
    Problems problems;
    content::parse_text_notation(c.source, writer_codes(), "t.txt", &problems);
    // ASSERT rather than EXPECT, because problems[0] is read next; a wrong count ends the whole
    // test.
    ASSERT_EQ(problems.size(), 1u) << c.name;
    EXPECT_EQ(problems[0].where, c.where) << c.name;
    EXPECT_NE(problems[0].what.find(c.what), std::string::npos)
        << c.name << ": " << problems[0].what;
  }
  Problems problems;
  // Parsing goes on after a bad code, so both are reported. {channel} takes up nine characters,
  // which puts the second code at column 10.
  content::parse_text_notation("{channel}{channel 300}", television_codes(), "t.txt", &problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].what.find("{channel N} takes one number 0-255"), std::string::npos);
  EXPECT_EQ(problems[1].where, "t.txt:1:10");
}

// ESC [2J is the sequence that clears a terminal, so the quoted name must reach the output with
// its ESC spelt out as \x1B. A result of 0 from rfind with position 0 means the line starts with
// the expected text.
TEST(TextNotationTest, AQuotedControlCharacterPrintsEscaped) {
  Problems problems;
  content::parse_text_notation("{do\x1b[2Jwn}", writer_codes(), "t.txt", &problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(content::problem_line(problems[0]).rfind("t.txt:1:1: unknown code {do\\x1B[2Jwn}", 0),
            0u)
      << content::problem_line(problems[0]);
}

TEST(TextNotationTest, ATextTooLongIsCutWithOneProblem) {
  Problems problems;
  std::string source;
  for (int i = 0; i < 7; ++i) {
    source += "{spaces 9999}\n";
  }
  const ParsedText text = content::parse_text_notation(source, writer_codes(), "t.txt", &problems);
  EXPECT_EQ(text.bytes.size(), content::most_text_bytes);
  EXPECT_EQ(text.lines.size(), content::most_text_bytes);
  EXPECT_EQ(text.columns.size(), content::most_text_bytes);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(content::problem_line(problems[0]),
            "t.txt:7: the text stands for more than 65536 bytes; the rest is not read");
}

TEST(TextNotationTest, ManyErrorsAreCapped) {
  Problems problems;
  // Each stray brace is a mistake of its own, so 500 of them would give 500 problems without the
  // cap of 20.
  content::parse_text_notation(std::string(500, '}'), writer_codes(), "t.txt", &problems);
  EXPECT_EQ(problems.size(), 20u);
}

}  // namespace
