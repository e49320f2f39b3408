// The motion tables: the values the tool expects (checked against the choreography's own
// landmarks), the source reader, and each table rule broken by one change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "content_fixture.h"
#include "tools/content/motion_table_rules.h"

namespace {

using content::TableEntries;
using content::TableId;

TEST(MotionTableLayoutTest, WaveKeepsItsChoreography) {
  const content::ExpectedTable& wave = content::expected_table(TableId::wave);
  ASSERT_EQ(wave.values.size(), 910u);
  EXPECT_EQ(wave.values.front(), 1);
  EXPECT_EQ(wave.values.back(), 1);
  for (size_t i = 0; i < wave.values.size(); ++i) {
    EXPECT_GE(wave.values[i], 1) << i;
    EXPECT_LE(wave.values[i], 110) << i;
    EXPECT_LE(std::abs(wave.values[i] - wave.values[(i + 1) % 910]), 7) << i;
  }
  // Landmarks: the first frame's rows 0 and 54, the tops of the swings and sweeps, the plateau,
  // the rest between the humps.
  const std::vector<std::pair<size_t, int>> landmarks = {
      {1, 2},     {9, 10},   {34, 44},   {55, 5},   {80, 81},   {81, 81},  {110, 1},
      {129, 55},  {460, 5},  {471, 30},  {482, 30}, {483, 25},  {497, 22}, {509, 1},
      {535, 1},   {544, 22}, {556, 1},   {600, 57}, {624, 110}, {669, 10}, {670, 10},
      {715, 110}, {760, 10}, {806, 110}, {851, 10}, {873, 57},  {879, 81}, {880, 81}};
  for (const auto& [entry, value] : landmarks) {
    EXPECT_EQ(wave.values[entry], value) << "entry " << entry;
  }
  // The seven swings after the first repeat one another exactly.
  for (size_t i = 152; i < 196; ++i) {
    for (size_t k = 1; k < 7; ++k) {
      EXPECT_EQ(wave.values[i + 44 * k], wave.values[i]) << i << " swing " << k;
    }
  }
  size_t next = 0;
  for (const content::TableRun& run : wave.runs) {
    EXPECT_EQ(run.first, next) << run.name;
    next = run.last + 1;
  }
  EXPECT_EQ(next, 910u);
}

TEST(MotionTableLayoutTest, BounceIsTheFixedCurve) {
  EXPECT_EQ(content::expected_table(TableId::bounce).values,
            (std::vector<int>{60, 63, 66, 69, 72, 75, 78, 81, 84, 87, 90, 87, 84, 81, 78, 75, 72,
                              69, 66, 63, 60, 57, 54, 51, 48, 45, 42, 39, 36, 33, 30, 28, 26, 24,
                              22, 20, 18, 16, 14, 13, 12, 11, 10, 10, 11, 12, 13, 14, 16, 18, 20,
                              22, 24, 26, 28, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57}));
}

TEST(MotionTableSourceTest, ReadsNumbersCommentsAndSeparators) {
  content::Problems problems;
  const TableEntries table = content::parse_table_source(
      "# head, 99\n1, 2,3\t4\r\n\n  5 # six\n,,7,\n", "t.txt", &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(table.values, (std::vector<int>{1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(table.lines, (std::vector<int>{2, 2, 2, 2, 4, 5}));
  EXPECT_EQ(table.where(4), "t.txt:4");
}

TEST(MotionTableSourceTest, RefusesWordsThatAreNotNumbers) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1\n2 x3", "t.txt:2: 'x3' is not a number 0-65535"},
      {"12a", "t.txt:1: '12a' is not a number 0-65535"},
      {"-4", "t.txt:1: '-4' is not"},
      {"65536", "t.txt:1: '65536' is not"},
      {"1;2", "t.txt:1: '1;2' is not"},
  };
  for (const auto& [source, message] : cases) {
    content::Problems problems;
    content::parse_table_source(source, "t.txt", &problems);
    ASSERT_EQ(problems.size(), 1u) << source;
    EXPECT_EQ(content::problem_line(problems[0]).rfind(message, 0), 0u)
        << content::problem_line(problems[0]);
  }
}

struct TableCase {
  std::string name;
  TableId table;
  std::function<void(std::vector<int>*)> change;
  std::string what;  // a part of the expected problem; empty: none expected
};

TEST(MotionTableRulesTest, EachRuleCatchesItsBreak) {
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
       "entry 99 (14) and entry 100 (30) differ by more than 7"},
      {"a bounce step of 4 across the wrap", TableId::bounce,
       [](std::vector<int>* v) { v->back() = 56; },
       "entry 64 (56) and entry 0 (60) differ by more than 3"},
      {"the wave's last entry not its first", TableId::wave,
       [](std::vector<int>* v) { v->back() = 2; }, "the last entry is 2, must equal the first (1)"},
      {"a wave entry changed within its neighbours", TableId::wave,
       [](std::vector<int>* v) { (*v)[520] = 3; },
       "entry 520 is 3, must be 1 (entries 509-535: the rest at 1 after the first hump)"},
      {"the plateau cut short, the rest made longer", TableId::wave,
       [](std::vector<int>* v) {
         v->erase(v->begin() + 475);
         v->insert(v->begin() + 520, 1);
       },
       "entry 482 is 25, must be 30 (entries 460-488: a plateau at 30)"},
      {"a bounce entry changed within its neighbours", TableId::bounce,
       [](std::vector<int>* v) { (*v)[40] = 13; },
       "entry 40 is 13, must be 12 (entries 11-42: up to the highest row, 10)"},
  };
  for (const TableCase& c : cases) {
    const content::TableRole& role = content::table_role(c.table);
    content::Problems problems;
    TableEntries table = content::parse_table_source(
        content_test::table_source(content::expected_table(c.table)), "t.txt", &problems);
    ASSERT_TRUE(problems.empty());
    c.change(&table.values);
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
  table.values.assign(910, 1);
  table.lines.assign(910, 1);
  const content::Problems problems =
      content::check_motion_table(content::table_role(TableId::wave), table);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.size(), 11u);
  EXPECT_NE(problems.back().what.find(" more entries differ from the choreography"),
            std::string::npos);
}

}  // namespace
