// The ball font's letters as ball patterns: five rows of seven half-places, '#' where a ball sits.
// The even places (0, 2, 4, 6) are the four columns of the letter's grid; an odd place puts a ball
// half-way between two columns, for diagonals (M, N, V, W, Y, Z) and centred strokes (I, T). Two
// balls of one row never stand on neighbouring places, so they never overlap.
#pragma once

#include <array>
#include <span>

namespace art {

constexpr int ball_letter_rows = 5, ball_letter_places = 7;

struct BallLetter {
  char code;
  std::array<const char*, ball_letter_rows> rows;
};

std::span<const BallLetter> ball_letters();

}  // namespace art
