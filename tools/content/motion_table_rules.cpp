// Motion table rules of the content checker.
#include "tools/content/motion_table_rules.h"

#include <cstdlib>

namespace content {
namespace {

// Checks one table's values against its role and reports what breaks the role's rules, placed at
// source lines through the table's where(). The range pass and the step pass each keep their own
// counter, so a flood of one kind cannot crowd out the other. A wrong entry count does not end the
// check; the later passes run over whatever was read.
constexpr size_t most_entry_problems = 10;

std::string entry(size_t index) {
  return "entry " + std::to_string(index);
}

// Adds a problem, or counts it once too many have been reported under `counter`.
void add_capped(const Problem& problem, size_t* counter, Problems* problems) {
  // The counter keeps rising past the cap, which is how report_more learns the remainder: 13 bad
  // entries give 10 problems and then "3 more entries".
  if (++*counter <= most_entry_problems) {
    problems->push_back(problem);
  }
}

void report_more(const std::string& file, size_t counter, const std::string& what,
                 Problems* problems) {
  if (counter > most_entry_problems) {
    problems->push_back(
        {file, std::to_string(counter - most_entry_problems) + " more entries " + what});
  }
}

}  // namespace

Problems check_motion_table(const TableRole& role, const TableEntries& table) {
  Problems problems;
  const std::vector<int>& values = table.values;
  if (values.size() != role.entries) {
    problems.push_back({table.file, "has " + std::to_string(values.size()) +
                                        " entries, must have " + std::to_string(role.entries) +
                                        " (the build appends the 0 end mark)"});
  }
  size_t out_of_range = 0, steep = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] < role.lowest || values[i] > role.highest) {
      add_capped(
          {table.where(i), entry(i) + " is " + std::to_string(values[i]) + ", must be " +
                               std::to_string(role.lowest) + "-" + std::to_string(role.highest)},
          &out_of_range, &problems);
    }
  }
  // The modulo joins the last entry to the first: with 4 entries, i = 3 compares entry 3 with
  // entry 0. A single entry has no neighbour, so the loop is skipped.
  for (size_t i = 0; values.size() > 1 && i < values.size(); ++i) {
    const size_t next = (i + 1) % values.size();
    if (std::abs(values[next] - values[i]) > role.largest_step) {
      add_capped(
          {table.where(next), entry(i) + " (" + std::to_string(values[i]) + ") and " + entry(next) +
                                  " (" + std::to_string(values[next]) + ") differ by more than " +
                                  std::to_string(role.largest_step)},
          &steep, &problems);
    }
  }
  // The empty test must come before back() and front(), which need at least one value.
  if (role.last_equals_first && !values.empty() && values.back() != values.front()) {
    problems.push_back({table.where(values.size() - 1),
                        "the last entry is " + std::to_string(values.back()) +
                            ", must equal the first (" + std::to_string(values.front()) + ")"});
  }
  report_more(table.file, out_of_range, "out of range", &problems);
  report_more(table.file, steep, "too far from their neighbours", &problems);
  return problems;
}

}  // namespace content
