// The text table.
#include "tools/content/text_layout.h"

namespace content {

// Holds the one table that describes the four texts, built on the first call and shared by later
// ones. Its entries must stand in the order of TextId, since text_role() uses the id's value as
// the index.
const std::array<TextRole, 4>& text_roles() {
  // The byte counts must agree with the layout of each text: the writer's 436 is its pages' 70 +
  // 64 + 209 + 93, and the television's 2535 is 2394 typed characters, 115 line breaks and 13
  // channel commands of two bytes.
  static const std::array<TextRole, 4> roles = {{
      {TextId::scroll,
       "scroll.txt",
       "scroll_text",
       "scroll_text_size",
       {{"writer", scroll_writer_cue, false}},
       true,
       1108},
      {TextId::writer,
       "writer.txt",
       "writer_text",
       "writer_text_size",
       {{"down", writer_down, false},
        {"up", writer_up, false},
        {"half", writer_half, false},
        {"fold", writer_fold, false},
        {"mirror", writer_mirror, false},
        {"end", writer_end, false}},
       false,
       436},
      {TextId::television,
       "television.txt",
       "television_text",
       "television_text_size",
       {{"br", typewriter_line_break, false}, {"channel", typewriter_channel_command, true}},
       true,
       2535},
      {TextId::ball, "ball.txt", "ball_text", "ball_text_size", {}, true, 359},
  }};
  return roles;
}

const TextRole& text_role(TextId id) {
  return text_roles()[static_cast<size_t>(id)];
}

}  // namespace content
