// The structure each text must keep, checked on the bytes its source stands for. Problems name
// the source line and column of what is to be mended, the rule and the mend.
#pragma once

#include "tools/content/problem.h"
#include "tools/content/text_layout.h"

namespace content {

Problems check_text(const TextRole& role, const ParsedText& text);

Problems check_scroll_text(const ParsedText& text);
Problems check_writer_text(const ParsedText& text);
Problems check_television_text(const ParsedText& text);
Problems check_ball_text(const ParsedText& text);

}  // namespace content
