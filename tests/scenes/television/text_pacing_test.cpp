// The television text keeps the screen moving: no stretch of it leaves the set's screen standing
// still for more than a couple of seconds (a space costs three frames and draws nothing; a line
// break costs nothing; a letter or a channel change shows something new).
#include <gtest/gtest.h>

#include "content/texts.h"

namespace {

constexpr uint8_t channel_command = 1;
constexpr uint8_t line_break = 13;
constexpr int frames_per_character = 3;
constexpr int longest_stillness = 140;  // two seconds of retraces

TEST(TelevisionTextPacing, TheScreenNeverStandsStillForLong) {
  int still = 0, longest = 0;
  unsigned longest_ends_at = 0;
  for (unsigned i = 0; television_text[i] != 0; ++i) {
    const uint8_t c = television_text[i];
    if (c == ' ') {
      still += frames_per_character;
      if (still > longest) {
        longest = still;
        longest_ends_at = i;
      }
    } else if (c == channel_command) {
      ++i;
      still = 0;
    } else if (c != line_break) {
      still = 0;
    }
  }
  EXPECT_LE(longest, longest_stillness)
      << longest << " frames without anything new on the screen, up to byte " << longest_ends_at;
}

}  // namespace
