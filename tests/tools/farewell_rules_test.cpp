// The farewell text rules, on the bytes DOS prints: each broken by one change to a valid text.
#include "tools/content/farewell_rules.h"

#include <gtest/gtest.h>

#include "content_fixture.h"

namespace {

using content_test::valid_farewell_source;

// The valid fixture with line `line` (1-based) replaced by `text`.
std::string with_line(int line, const std::string& text) {
  std::string source = valid_farewell_source();
  size_t start = 0;
  for (int i = 1; i < line; ++i) {
    start = source.find('\n', start) + 1;
  }
  return source.replace(start, source.find('\n', start) - start, text);
}

// Each line feed becomes CR LF and one dollar closes the text. The fixture's 818 characters plus
// 18 two-byte line ends make 854, and the dollar makes 855; the length rule tested below counts
// without it.
TEST(FarewellRulesTest, BuiltBytesHaveCrLfLinesAndEndInDollar) {
  EXPECT_EQ(content::farewell_bytes("AB\n\nC\n"), "AB\r\n\r\nC\r\n$");
  const std::string bytes = content::farewell_bytes(valid_farewell_source());
  EXPECT_EQ(bytes.size(), 855u);
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  EXPECT_TRUE(content::check_farewell(valid_farewell_source(), "f").empty());
}

// The name labels a failure, and what is a fragment that at least one reported problem must
// contain.
struct FarewellCase {
  std::string name;
  std::string source;
  std::string what;
};

TEST(FarewellRulesTest, EachRuleCatchesItsBreak) {
  const std::string valid = valid_farewell_source();
  const std::string line3 = std::string(57, 'A');
  const std::vector<FarewellCase> cases = {
      {"17 lines", valid.substr(0, valid.size() - 1), "has 17 lines, must have 18"},
      {"19 lines", valid + "\n", "has 19 lines, must have 18"},
      {"5 empty lines", with_line(3, ""), "has 5 empty lines (2, 3, 15, 17, 18), must have 4"},
      {"3 empty lines", with_line(18, "x"), "has 3 empty lines"},
      {"longest 79", with_line(1, std::string(79, 'V')), "longest line is 79 characters (1)"},
      {"longest 77", with_line(1, std::string(77, 'V')), "longest line is 77 characters"},
      {"two lines of 79", with_line(3, std::string(79, 'A')), "(3)"},
      {"853 bytes", with_line(3, line3.substr(1)),
       "is 853 bytes with CR LF line ends, must be 854"},
      {"855 bytes", with_line(3, line3 + "A"), "is 855 bytes"},
      {"dollar inside", with_line(4, "BB$" + std::string(54, 'B')), "line 4 column 3 holds a '$'"},
      {"tab", with_line(5, "\t" + std::string(56, 'C')), "line 5 column 1 holds byte 0x09"},
      {"latin-1 letter", with_line(6, std::string(56, 'D') + "\xE9"),
       "line 6 column 57 holds byte 0xE9, not printable ASCII"},
      {"delete", with_line(6, std::string(56, 'D') + "\x7F"), "holds byte 0x7F"},
      {"nul", with_line(6, std::string(56, 'D') + std::string(1, '\0')), "holds byte 0x00"},
      {"carriage returns", with_line(7, std::string(56, 'E') + "\r"), "holds carriage returns"},
      {"no final line break", valid.substr(0, valid.size() - 1) + "q",
       "the last line does not end in a line break"},
      {"empty file", "", "has 0 lines"},
  };
  for (const FarewellCase& c : cases) {
    const content::Problems problems = content::check_farewell(c.source, "farewell.txt");
    bool found = false;
    std::string all;
    for (const content::Problem& problem : problems) {
      EXPECT_EQ(problem.where, "farewell.txt");
      found |= problem.what.find(c.what) != std::string::npos;
      all += problem.what + "\n";
    }
    EXPECT_TRUE(found) << c.name << ": expected '" << c.what << "', got\n" << all;
  }
}

// All 200 lines hold two control bytes, so reporting every bad byte would give 400 problems; the
// bound checks that the output stays short.
TEST(FarewellRulesTest, BinaryJunkIsReportedForAFewLinesOnly) {
  std::string junk;
  for (int i = 0; i < 200; ++i) {
    junk += "\x01\x02\n";
  }
  const content::Problems problems = content::check_farewell(junk, "f");
  EXPECT_LT(problems.size(), 20u);
}

}  // namespace
