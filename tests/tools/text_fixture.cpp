// The valid text sources. Each is spread over several source lines, with comments, so that the
// notation's line handling is exercised wherever the fixtures are used.
#include "text_fixture.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "content_fixture.h"
#include "tools/content/text_layout.h"

namespace content_test {
namespace {

// Builds the sources of the scroll, writer, television and ball texts and can write them to a
// texts folder for tests that read files. Typed characters come from filler, which yields an exact
// length, and the commands in braces are set around them. The television source is worked out from
// the block table and follows its counts, while the other three have fixed lengths.
std::string line(size_t length) {
  return filler(length);
}

}  // namespace

std::string filler(size_t length, bool with_x) {
  const std::string words = with_x ? "VELMARIN EXPLORES THE SEA BY NIGHT " : "VELMARIN SAILS ON ";
  std::string text;
  while (text.size() < length) {
    text += words;
  }
  text.resize(length);
  // A trailing space would merge with the {spaces} that may follow and change their count. Length
  // 9 cuts the longer phrase to VELMARIN and a space, which becomes VELMARINQ.
  if (!text.empty() && text.back() == ' ') {
    text.back() = 'Q';
  }
  return text;
}

std::string valid_scroll_source() {
  // Bytes 0-221 text, 23 spaces, the cue at 245; 246-827, 15 spaces, 843; 844-1093, 13, 1107.
  const std::string part1 = filler(222);
  // The source line break after 100 characters adds no byte; otherwise the first cue would not
  // land on 222 + 23 = 245.
  return "# the scroll text\n" + part1.substr(0, 100) + "\n" + part1.substr(100) +
         "{spaces 23}{writer}\n" + filler(582) + "{spaces 15}{writer}\n" + "# the last part\n" +
         filler(250) + "{spaces 13}{writer}\n";
}

std::string valid_writer_source() {
  const std::string first = line(11) + "{down}\n" + line(11) + "{down}\n{half}" + line(11) +
                            "{down}\n" + line(15) + "{down}\n{spaces 15}{mirror}{end}\n";
  const std::string second = line(14) + "{down}\n" + line(12) + "{down}\n" + line(9) +
                             "{down}{half}\n" + line(9) + "{down}{half}\n" + line(11) +
                             "{down}{fold}{end}\n";
  // Four lines on row 50, each erased below and then over itself.
  const std::string third = "{down}{down}\n{down}{up}" + line(15) +
                            "{down}{spaces 15}{up}{spaces 15}\n{down}{up}{down}{up}{half}" +
                            line(15) + "{down}{half}{spaces 15}{up}{half}{spaces 15}\n{up}{down}" +
                            "{half}" + line(15) + "{down}{half}{spaces 15}{up}{half}{spaces 15}\n" +
                            "{down}{up}{down}{up}" + line(15) +
                            "{down}{spaces 15}{up}{spaces 15}{end}\n";
  const std::string fourth = "{up}{up}{up}{down}\n{half}" + line(15) + "{down}\n" + line(15) +
                             "{down}{down}\n{half}" + line(10) + "{down}\n" + line(12) +
                             "{down}\n" + line(13) + "{down}{down}\n{half}" + line(13) + "{end}\n";
  // The segments stand in order, each closed by its own {end}; the # lines between them are
  // comments.
  return "# segment 1\n" + first + "# segment 2\n" + second + "# segment 3\n" + third +
         "# segment 4\n" + fourth;
}

std::string valid_television_source() {
  std::string text = "# the television text\n{br}{br}{br}{br}{br}\n";
  for (size_t b = 0; b < content::television_blocks.size(); ++b) {
    const content::TelevisionBlock& block = content::television_blocks[b];
    // The five breaks that open the text already count towards the first block.
    const int lines = block.line_breaks - (b == 0 ? 5 : 0);
    // 23, 24 or 25 spaces, more where the block's other lines are all full.
    const int closing = std::max(23 + static_cast<int>(b % 3), block.typed - (lines - 1) * 25);
    // What the closing line does not type is spread over the lines before it, filled from the top:
    // 60 left over three lines gives 25, 25 and 10.
    int left = block.typed - closing;
    for (int l = 0; l < lines - 1; ++l) {
      const int length = std::min(25, left);
      text += filler(static_cast<size_t>(length)) + "{br}\n";
      left -= length;
    }
    // The closing spaces bring the last of the block's line breaks, which is why the loop stops
    // one line earlier.
    text += "{spaces " + std::to_string(closing) + "}{br}{channel " +
            std::to_string(block.channel) + "}\n";
    // A remainder means that the lines do not hold the typed count in the block's row, so no text
    // is handed out.
    if (left != 0) {
      throw std::logic_error("television fixture block does not fit");
    }
  }
  return text;
}

std::string valid_ball_source() {
  // The phrase picked by false has no X in it. The lengths are 18 + 200 + 127 + 14, so 359
  // characters in all.
  return "# the ball text\n{spaces 18}" + filler(200, false) + "\n" + filler(127, false) +
         "{spaces 14}\n";
}

void write_valid_texts(const std::string& folder) {
  const std::filesystem::path texts = std::filesystem::path(folder) / "texts";
  write_text(texts / "scroll.txt", valid_scroll_source());
  write_text(texts / "writer.txt", valid_writer_source());
  write_text(texts / "television.txt", valid_television_source());
  write_text(texts / "ball.txt", valid_ball_source());
}

}  // namespace content_test
