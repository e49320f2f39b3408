// Text sources that keep every rule of their text, written in the notation, for tests that
// break one rule at a time.
#pragma once

#include <string>

namespace content_test {

// Filler of `length` characters from `alphabet`-safe words: upper-case letters and single
// spaces, never beginning or ending with a space.
std::string filler(size_t length, bool with_x = true);

std::string valid_scroll_source();
std::string valid_writer_source();
std::string valid_television_source();
std::string valid_ball_source();

// Writes the four valid texts under `folder`/texts.
void write_valid_texts(const std::string& folder);

}  // namespace content_test
