// The motion tables: the source reader with its repeats and copies, and each table rule broken by
// one change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "content_fixture.h"
#include "tools/content/motion_table_rules.h"

namespace {

using content::TableEntries;
using content::TableId;

// Tests motion tables in two stages: turning source text into numbered entries, and checking those
// entries against the rules of their table. The parser tests compare the values, the source line
// kept for each value, and the exact start of each refusal. The rule tests parse a valid source
// first, change its values in memory and then run the checker, so a rule can be broken without
// writing a new source. Problems from both stages are mostly compared as printed lines, which
// begin with the file name and, where known, the line.
TEST(MotionTableSourceTest, ReadsNumbersCommentsAndSeparators) {
  content::Problems problems;
  const TableEntries table = content::parse_table_source(
      "# head, 99\n1, 2,3\t4\r\n\n  5 # six\n,,7,\n", "t.txt", &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(table.values, (std::vector<int>{1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(table.lines, (std::vector<int>{2, 2, 2, 2, 4, 5}));
  EXPECT_EQ(table.where(4), "t.txt:4");
}

TEST(MotionTableSourceTest, RepeatsAndCopiesStandForTheirEntries) {
  // Ranges count entries from 0 and include both ends. In "1 2 3 as 1-2*2 4", entries 1-2 are 2
  // and 3, added twice before the 4. In the last case the first copy makes 5 5, and the second
  // adds that pair twice, giving six.
  const std::vector<std::pair<std::string, std::vector<int>>> cases = {
      {"7*3", {7, 7, 7}},
      {"1 2 3 as 0-1", {1, 2, 3, 1, 2}},
      {"1 2 3 as 1-2*2 4", {1, 2, 3, 2, 3, 2, 3, 4}},
      {"1 2 3 reversed 0-2", {1, 2, 3, 3, 2, 1}},
      {"5, as 0-0, as 0-1*2", {5, 5, 5, 5, 5, 5}},  // a copy may copy a copy
  };
  for (const auto& [source, values] : cases) {
    content::Problems problems;
    const TableEntries table = content::parse_table_source(source, "t.txt", &problems);
    EXPECT_TRUE(problems.empty()) << source;
    EXPECT_EQ(table.values, values) << source;
  }
  content::Problems problems;
  const TableEntries table = content::parse_table_source("1 2\nas 0-1*2\n", "t.txt", &problems);
  EXPECT_EQ(table.lines, (std::vector<int>{1, 1, 2, 2, 2, 2}));  // copies point at their line
}

TEST(MotionTableSourceTest, RefusesWordsThatAreNotEntries) {
  // A copy may reach only entries listed before it, so after "1 2" the last usable index is 1. The
  // final case already has 65535 entries and asks for 2 * 65535 more, far past the limit of 65536.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1\n2 x3", "t.txt:2: 'x3' is not a number 0-65535 or a repeat V*N"},
      {"12a", "t.txt:1: '12a' is not a number 0-65535"},
      {"-4", "t.txt:1: '-4' is not"},
      {"65536", "t.txt:1: '65536' is not"},
      {"1;2", "t.txt:1: '1;2' is not"},
      {"3*0", "t.txt:1: '3*0' is not"},
      {"1 \x1b[2J", "t.txt:1: '\\x1B[2J' is not a number"},  // shown escaped, not obeyed
      {"3*", "t.txt:1: '3*' is not"},
      {"1 2\nas 1-2", "t.txt:2: 'as 1-2' copies entries 1-2, but only 0-1 are listed before it"},
      {"as 0-0", "t.txt:1: 'as 0-0' copies entries 0-0, but only none are listed"},
      {"1 2 as 1-0", "t.txt:1: 'as 1-0' needs a range of earlier entries, like 'as 51-80'"},
      {"1 2 as 1", "t.txt:1: 'as 1' needs a range"},
      {"1 2\nas", "t.txt:2: 'as' needs a range"},
      {"1 2 reversed 0-1*2",
       "t.txt:1: 'reversed 0-1*2' needs a range of earlier entries, like "
       "'reversed 51-80'"},
      {"1*65535 as 0-65534*2", "t.txt:1: 'as 0-65534*2' grows the table past 65536 entries"},
  };
  for (const auto& [source, message] : cases) {
    content::Problems problems;
    content::parse_table_source(source, "t.txt", &problems);
    // Exactly one problem is wanted, so a bad word must not set off a second report; the ASSERT
    // also guards the index 0 below.
    ASSERT_EQ(problems.size(), 1u) << source;
    EXPECT_EQ(content::problem_line(problems[0]).rfind(message, 0), 0u)
        << content::problem_line(problems[0]);
  }
}

struct TableCase {
  std::string name;
  TableId table;
  // Gets the values alone; the loop brings the line numbers back to the same length afterwards.
  std::function<void(std::vector<int>*)> change;
  std::string what;  // a part of the expected problem; empty: none expected
};

TEST(MotionTableRulesTest, EachRuleCatchesItsBreak) {
  // The value 0 is kept for the end mark that the build appends, so entries start at 1 and a
  // written end mark makes the table one too long. The bounce repeats, so its entry 64 is also
  // compared with entry 0. The last case sets all 65 entries to 182: the steps are then 0 and only
  // the range is broken.
  const std::vector<TableCase> cases = {
      {"valid wave", TableId::wave, [](std::vector<int>*) {}, ""},
      {"valid bounce", TableId::bounce, [](std::vector<int>*) {}, ""},
      {"the wave an entry short", TableId::wave, [](std::vector<int>* v) { v->pop_back(); },
       "t.txt: has 909 entries, must have 910 (the build appends the 0 end mark)"},
      {"the bounce with its end mark written", TableId::bounce,
       [](std::vector<int>* v) { v->push_back(0); }, "has 66 entries, must have 65"},
      {"a wave entry of 0", TableId::wave, [](std::vector<int>* v) { (*v)[18] = 0; },
       "entry 18 is 0, must be 1-110"},
      {"a wave entry past 110", TableId::wave, [](std::vector<int>* v) { (*v)[612] = 111; },
       "entry 612 is 111, must be 1-110"},
      {"a wave step of 8", TableId::wave, [](std::vector<int>* v) { (*v)[100] = 30; },
       "entry 99 (1) and entry 100 (30) differ by more than 7"},
      {"a bounce step of 4 across the wrap", TableId::bounce,
       [](std::vector<int>* v) { v->back() = 56; },
       "entry 64 (56) and entry 0 (10) differ by more than 3"},
      {"the wave's last entry not its first", TableId::wave,
       [](std::vector<int>* v) { v->back() = 2; }, "the last entry is 2, must equal the first (1)"},
      {"a bounce row that takes a letter off the screen", TableId::bounce,
       [](std::vector<int>* v) { v->assign(65, 182); }, "entry 0 is 182, must be 1-181"},
  };
  for (const TableCase& c : cases) {
    const content::TableRole& role = content::table_role(c.table);
    content::Problems problems;
    TableEntries table =
        content::parse_table_source(content_test::valid_table_source(c.table), "t.txt", &problems);
    // Shows that the source is good before it is changed, so later problems stem from the change.
    ASSERT_TRUE(problems.empty());
    c.change(&table.values);
    // Keeps one line number for each value. Without it, a case that appends a value would leave an
    // entry with no line to point at.
    table.lines.resize(table.values.size(), 1);
    std::string all;
    for (const content::Problem& problem : content::check_motion_table(role, table)) {
      all += content::problem_line(problem) + "\n";
    }
    if (c.what.empty()) {
      EXPECT_EQ(all, "") << c.name;
    } else {
      EXPECT_NE(all.find(c.what), std::string::npos)
          << c.name << ": expected\n  " << c.what << "\nin\n"
          << all;
    }
  }
}

TEST(MotionTableRulesTest, ManyWrongEntriesAreSummarised) {
  TableEntries table;
  table.file = "t.txt";
  // The count is right, the steps are 0 and the last entry equals the first, so only the range
  // rule is broken, 910 times.
  table.values.assign(910, 0);
  table.lines.assign(910, 1);
  const content::Problems problems =
      content::check_motion_table(content::table_role(TableId::wave), table);
  // Ten entries are reported singly and one line sums up the other 910 - 10 = 900.
  ASSERT_EQ(problems.size(), 11u);
  EXPECT_EQ(problems.back().what, "900 more entries out of range");
}

}  // namespace
