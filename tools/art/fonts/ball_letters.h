// The ball font's letters as dot patterns: seven rows of five places, '#' where a ball sits.
#pragma once

#include <array>
#include <span>

namespace art {

struct BallLetter {
  char code;
  std::array<const char*, 7> rows;
};

std::span<const BallLetter> ball_letters();

}  // namespace art
