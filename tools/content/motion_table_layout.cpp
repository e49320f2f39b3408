// The wave and bounce tables as the scenes fix them. The wave is a hand-made choreography: its
// runs are listed as pieces, many of them repeats of earlier stretches. The bounce curve is a
// handful of straight ramps.
#include "tools/content/motion_table_layout.h"

#include <algorithm>
#include <stdexcept>

namespace content {
namespace {

// Part of a run: `values` (or, when from <= to, the already built entries from..to, reversed if
// asked) repeated `times`.
struct Piece {
  std::vector<int> values;
  size_t from = 1, to = 0;
  bool reversed = false;
  int times = 1;
};

Piece entries(size_t from, size_t to, int times = 1) {
  return {{}, from, to, false, times};
}
Piece reversed_entries(size_t from, size_t to) {
  return {{}, from, to, true, 1};
}
Piece repeated(int value, int times) {
  return {{value}, 1, 0, false, times};
}

struct RunPlan {
  size_t first, last;
  const char* name;
  std::vector<Piece> pieces;
};

ExpectedTable build_table(const std::vector<RunPlan>& plans) {
  ExpectedTable table;
  for (const RunPlan& plan : plans) {
    if (plan.first != table.values.size()) {
      throw std::logic_error(std::string("motion table run out of order: ") + plan.name);
    }
    for (const Piece& piece : plan.pieces) {
      std::vector<int> values = piece.values;
      if (piece.from <= piece.to) {
        values.assign(table.values.begin() + piece.from, table.values.begin() + piece.to + 1);
        if (piece.reversed) {
          std::reverse(values.begin(), values.end());
        }
      }
      for (int k = 0; k < piece.times; ++k) {
        table.values.insert(table.values.end(), values.begin(), values.end());
      }
    }
    if (table.values.size() != plan.last + 1) {
      throw std::logic_error(std::string("motion table run of the wrong length: ") + plan.name);
    }
    table.runs.push_back({plan.first, plan.last, plan.name});
  }
  return table;
}

ExpectedTable wave_table() {
  const std::vector<int> swing = {5,  5,  6,  7,  8,  10, 12, 15, 17, 20, 25, 30, 35, 40, 43,
                                  45, 48, 50, 52, 53, 54, 55, 55, 55, 54, 53, 52, 50, 48, 45,
                                  43, 40, 35, 30, 25, 20, 17, 15, 12, 10, 8,  7,  6,  5};
  const std::vector<int> hump = {2,  3,  5,  8,  11, 15, 17, 20, 22, 21,
                                 21, 20, 17, 15, 11, 8,  5,  3,  2,  1};
  return build_table({
      {0,
       50,
       "two small swings, up to 10 and up to 44",
       {{{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 9,  8,  7,  6,  5,  4,  3,
          2,  1,  1,  2,  3,  5,  7,  10, 13, 16, 19, 23, 27, 31, 36, 40, 43,
          44, 44, 43, 40, 36, 31, 27, 23, 19, 16, 13, 10, 7,  5,  3,  2,  1}}}},
      {51, 80, "a swing up to 81, the way up", {{{1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                  12, 14, 16, 18, 20, 23, 26, 29, 33, 37,
                                                  41, 46, 51, 57, 63, 70, 75, 78, 80, 81}}}},
      {81, 110, "the swing up to 81, the way down", {reversed_entries(51, 80)}},
      {111,
       151,
       "the first of eight swings between 5 and 55",
       {{{5,  7,  8,  10, 14, 20, 26, 30, 30, 35, 40, 43, 45, 48, 50, 52, 53, 54, 55, 55, 55,
          54, 53, 52, 50, 48, 45, 43, 40, 35, 30, 25, 20, 17, 15, 12, 10, 8,  7,  6,  5}}}},
      {152, 459, "the other seven swings between 5 and 55", {{swing, 1, 0, false, 7}}},
      {460,
       488,
       "a plateau at 30",
       {{{5, 5, 6, 7, 8, 10, 12, 15, 17, 20, 25}}, repeated(30, 12), {{25, 20, 15, 10, 5, 1}}}},
      {489, 508, "the first of three humps up to 22", {{hump}}},
      {509, 535, "the rest at 1 after the first hump", {repeated(1, 27)}},
      {536, 555, "the second hump", {entries(489, 508)}},
      {556, 556, "1 between the second and the third hump", {repeated(1, 1)}},
      {557, 576, "the third hump", {entries(489, 508)}},
      {577,
       624,
       "the first sweep, up to 110",
       {entries(51, 74), {{60, 63, 66, 69, 72,  75,  78,  81,  84,  87,  90,  90,
                           92, 94, 96, 98, 100, 102, 104, 106, 107, 108, 109, 110}}}},
      {625,
       669,
       "the first sweep, down to 10",
       {{{110, 109, 108, 107, 106, 104, 102, 100, 98, 96, 94, 92, 90, 87, 84,
          81,  78,  75,  72,  69,  66,  63,  60,  57, 54, 51, 48, 45, 42, 39,
          36,  33,  30,  28,  26,  24,  22,  20,  18, 16, 14, 13, 12, 11, 10}}}},
      {670,
       715,
       "the second sweep, up to 110",
       {{{10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57}},
        entries(601, 624)}},
      {716, 760, "the second sweep, down to 10", {entries(625, 669)}},
      {761, 806, "the third sweep, up to 110", {entries(670, 715)}},
      {807, 851, "the third sweep, down to 10", {entries(625, 669)}},
      {852, 879, "the last swing, up to 81", {entries(670, 691), entries(75, 80)}},
      {880, 909, "the last swing, down to 1", {entries(81, 110)}},
  });
}

// The bounce curve: straight ramps (from, to, step), each starting one step past the last.
ExpectedTable bounce_table() {
  struct Ramp {
    int from, to, step;
  };
  const std::vector<Ramp> ramps = {{60, 90, 3}, {87, 30, -3}, {28, 14, -2}, {13, 10, -1},
                                   {10, 14, 1}, {16, 30, 2},  {33, 57, 3}};
  std::vector<int> values;
  for (const Ramp& ramp : ramps) {
    for (int v = ramp.from; ramp.step > 0 ? v <= ramp.to : v >= ramp.to; v += ramp.step) {
      values.push_back(v);
    }
  }
  return build_table({
      {0, 10, "down from row 60 to the lowest row, 90", {{{values.begin(), values.begin() + 11}}}},
      {11, 42, "up to the highest row, 10", {{{values.begin() + 11, values.begin() + 43}}}},
      {43, 64, "down again towards row 60", {{{values.begin() + 43, values.end()}}}},
  });
}

}  // namespace

const std::array<TableRole, 2>& table_roles() {
  static const std::array<TableRole, 2> roles = {{
      {TableId::wave, "wave.txt", "wave_table", "uint16_t", "wave_entries", 910, 1, 110, 7, true},
      {TableId::bounce, "bounce.txt", "bounce_table", "uint8_t", "bounce_entries", 65, 1, 255, 3,
       false},
  }};
  return roles;
}

const TableRole& table_role(TableId id) {
  return table_roles()[static_cast<size_t>(id)];
}

const TableRun& ExpectedTable::run_of(size_t entry) const {
  for (const TableRun& run : runs) {
    if (entry >= run.first && entry <= run.last) {
      return run;
    }
  }
  return runs.back();
}

const ExpectedTable& expected_table(TableId id) {
  static const ExpectedTable wave = wave_table();
  static const ExpectedTable bounce = bounce_table();
  return id == TableId::wave ? wave : bounce;
}

}  // namespace content
