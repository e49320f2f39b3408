// The transcript: each text read through its notation as the content build reads it, then told
// the way a viewer meets it, in the run's order.
#include "tools/content/transcript.h"

#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "content/texts.h"
#include "tools/content/content_check.h"
#include "tools/content/content_layout.h"
#include "tools/content/text_file.h"
#include "tools/content/text_layout.h"

namespace content {
namespace {

// Builds one HTML page that tells the demo's texts and pictures in running order. make_transcript
// first reads all sources into a Texts and gives up if anything was reported, so the later steps
// can rely on complete data. Small parsers then split the raw bytes at their control codes into
// scroller stretches, writer pages and television blocks, and a Page collects these as escaped
// HTML, chapter by chapter. The farewell goes its own way through farewell_html and is appended
// after the page's other content.
constexpr std::uintmax_t max_descriptions_bytes = 64 * 1024;
// Channels 2-7 show the pictures from the fourth on; the others blank the set's screen.
constexpr int first_picture_channel = 2;
constexpr int last_picture_channel = 7;
constexpr size_t first_channel_picture = 3;

// Looks only at the input's characters, so the '&' of an entity just written is not escaped again.
// Text from the sources must pass through here once before it joins the markup.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Runs of spaces as one, none at either end: a scroller's gaps are time, not words.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    // An empty `out` is treated like one ending in a space, which drops the leading spaces.
    if (c == ' ' && (out.empty() || out.back() == ' '))
      continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

// The bytes of a text a reader shows as letters (every byte its codes do not claim).
std::string letters(const std::vector<uint8_t>& bytes, size_t first, size_t last) {
  std::string out;
  for (size_t i = first; i < last; ++i)
    out += static_cast<char>(bytes[i]);
  return out;
}

struct Texts {
  // Filled in the order of text_roles() but read by TextId, so the two orders must agree.
  std::vector<uint8_t> bytes[4];
  std::string farewell;
  std::map<std::string, std::string> descriptions;  // picture source name: what it shows
};

void read_texts(const std::filesystem::path& source, Texts* texts, Problems* problems) {
  for (size_t i = 0; i < text_roles().size(); ++i) {
    const TextRole& role = text_roles()[i];
    const std::filesystem::path file = source / texts_folder / role.file;
    std::string text, error;
    // A file that cannot be read does not keep the others from being read, so one run reports them
    // all.
    if (!read_small_file(file, max_text_source_bytes, &text, &error)) {
      problems->push_back({file.string(), error});
      continue;
    }
    texts->bytes[i] = parse_text_notation(text, role.codes, file.string(), problems).bytes;
  }
  const std::filesystem::path farewell = source / farewell_file;
  std::string error;
  if (!read_small_file(farewell, max_farewell_bytes, &texts->farewell, &error)) {
    problems->push_back({farewell.string(), error});
  }
}

void read_descriptions(const std::filesystem::path& source, Texts* texts, Problems* problems) {
  const std::filesystem::path file = source / picture_descriptions_file;
  std::string text, error;
  if (!read_small_file(file, max_descriptions_bytes, &text, &error)) {
    problems->push_back({file.string(), error});
    return;
  }
  int line_number = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    ++line_number;
    if (line.empty() || line[0] == '#')
      continue;
    const std::string where = file.string() + ":" + std::to_string(line_number);
    const size_t colon = line.find(": ");
    // The first ": " splits the line, so a description may hold more of them. A line with nothing
    // after it is refused like one without a colon.
    if (colon == std::string::npos || colon + 2 >= line.size()) {
      problems->push_back({where, "write each picture as 'velmarin-001-logo.png: what it shows'"});
      continue;
    }
    const std::string name = line.substr(0, colon);
    bool known = false;
    for (const PictureSource& picture : picture_sources)
      known = known || name == picture.source;
    if (!known) {
      // Names must match a picture source exactly. emplace leaves an existing entry alone, so a
      // second description is reported and the first one stays.
      problems->push_back({where, "'" + name + "' is not one of the demo's pictures"});
    } else if (!texts->descriptions.emplace(name, line.substr(colon + 2)).second) {
      problems->push_back({where, "'" + name + "' is described twice"});
    }
  }
  // Together with the early return in make_transcript this guarantees an entry for each picture,
  // which Page::picture needs for its lookup.
  for (const PictureSource& picture : picture_sources) {
    if (!texts->descriptions.count(picture.source)) {
      problems->push_back({file.string(), "no description of '" + std::string(picture.source) +
                                              "': every picture needs one"});
    }
  }
}

// Collects the body as HTML in call order. Its methods take plain text and escape it themselves,
// so callers must not pass markup or escaped text. The Texts is held by reference and must outlive
// the page.
class Page {
 public:
  explicit Page(const Texts& texts) : texts_(texts) {}

  // A heading a link can name: "Writer: page 1" is #writer-page-1.
  void chapter(const std::string& title) {
    std::string id;
    for (char c : title) {
      if (std::isalnum(static_cast<unsigned char>(c)))
        id += static_cast<char>(std::tolower(c));
      else if (!id.empty() && id.back() != '-')
        id += '-';
    }
    // A repeated heading gets a number so that its id differs: a second "The logo" would become
    // the-logo-2.
    if (ids_.count(id))
      id += "-" + std::to_string(++ids_[id]);
    else
      ids_[id] = 1;
    html_ += "<h2 id=\"" + id + "\">" + escaped(title) + "</h2>\n";
  }
  void says(const std::string& text) { html_ += "<p>" + escaped(text) + "</p>\n"; }
  void picture(size_t index) {
    // `at` throws for a picture without a description, so read_descriptions must have passed
    // without problems first.
    html_ += "<p class=\"picture\">Picture: " +
             escaped(texts_.descriptions.at(picture_sources[index].source)) + "</p>\n";
  }
  // Lines the demo shows one under another.
  void lines(const std::vector<std::string>& shown) {
    // A block with no lines leaves out the quote altogether instead of showing an empty box.
    if (shown.empty())
      return;
    html_ += "<blockquote><p>";
    for (size_t i = 0; i < shown.size(); ++i) {
      html_ += (i ? "<br>\n" : "") + escaped(shown[i]);
    }
    html_ += "</p></blockquote>\n";
  }
  void quote(const std::string& text) {
    if (!text.empty())
      html_ += "<blockquote><p>" + escaped(text) + "</p></blockquote>\n";
  }
  const std::string& html() const { return html_; }

 private:
  const Texts& texts_;
  std::string html_;
  std::map<std::string, int> ids_;  // each heading's id: how often it was taken
};

// A writer page: its lines as typed (a line typed over with spaces is the page being cleared,
// not words) and the wipe that clears it.
struct WriterPage {
  std::vector<std::string> lines;
  std::string wipe;
};

// Starts with one open page; each end code closes it and opens the next. Cursor moves and wipes
// end the current line, while the half and restart codes are dropped without breaking it. Any
// other byte counts as a letter.
std::vector<WriterPage> writer_pages(const std::vector<uint8_t>& bytes) {
  std::vector<WriterPage> pages(1);
  std::string line;
  auto end_line = [&] {
    // A line of nothing but spaces squeezes to nothing and is not kept.
    const std::string text = squeezed(line);
    if (!text.empty())
      pages.back().lines.push_back(text);
    line.clear();
  };
  for (uint8_t byte : bytes) {
    if (byte == writer_down || byte == writer_up) {
      end_line();
    } else if (byte == writer_fold || byte == writer_mirror) {
      end_line();
      pages.back().wipe = byte == writer_fold ? "folded away" : "mirrored away";
    } else if (byte == writer_end) {
      end_line();
      pages.emplace_back();
    } else if (byte != writer_half && byte != writer_restart) {
      line += static_cast<char>(byte);
    }
  }
  end_line();
  // An end code as the last byte leaves an open page with no lines, which is dropped here. Empty
  // pages further up stay, so the numbering of the pages after them holds.
  if (pages.back().lines.empty())
    pages.pop_back();
  return pages;
}

// The television's blocks: the lines typed, then the channel it changes to (0 at the end).
struct TypedBlock {
  std::vector<std::string> lines;
  int channel = 0;
};

// Reads up to the end code or the end of the bytes. A channel command closes the block it stands
// in, so a block's channel is the one shown after its lines.
std::vector<TypedBlock> television_blocks_of(const std::vector<uint8_t>& bytes) {
  std::vector<TypedBlock> blocks(1);
  std::string line;
  auto end_line = [&] {
    const std::string text = squeezed(line);
    if (!text.empty())
      blocks.back().lines.push_back(text);
    line.clear();
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == typewriter_text_end)
      break;
    if (bytes[i] == typewriter_line_break) {
      end_line();
    } else if (bytes[i] == typewriter_channel_command && i + 1 < bytes.size()) {
      end_line();
      // The byte after the command is the channel number; ++i consumes it so that it is not taken
      // for a letter.
      blocks.back().channel = bytes[++i];
      blocks.emplace_back();
    } else {
      line += static_cast<char>(bytes[i]);
    }
  }
  end_line();
  // A block is always open after a channel command, so a text ending in one leaves an empty block
  // to drop. Otherwise the last block keeps channel 0, for which make_transcript announces no
  // change.
  if (blocks.back().lines.empty())
    blocks.pop_back();
  return blocks;
}

// The scroll text's stretches between the writer's cues.
std::vector<std::string> scroll_stretches(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> stretches;
  size_t from = 0;
  // Runs one step past the last byte so that the final stretch is closed even without an end code;
  // the size test comes first in each condition to keep bytes[i] in range.
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == scroll_writer_cue || bytes[i] == scroll_text_end) {
      const std::string text = squeezed(letters(bytes, from, i));
      // A stretch of only spaces is left out, so two cues with nothing between them do not make a
      // chapter.
      if (!text.empty())
        stretches.push_back(text);
      if (i < bytes.size() && bytes[i] == scroll_text_end)
        break;
      from = i + 1;
    }
  }
  return stretches;
}

void write_writer_page(Page* page, const WriterPage& writer, int number) {
  page->chapter("Writer: page " + std::to_string(number));
  // Chosen by the page number alone, so adding or removing pages before the fourth moves this
  // sentence to another page's text.
  page->says(number == 4 ? "On a black screen, big letters are typed again:"
                         : "Big letters are typed on the screen, line by line:");
  page->lines(writer.lines);
  if (!writer.wipe.empty())
    page->says("The page is " + writer.wipe + ".");
}

// A row's letter-spaced words ("V E L M A R I N   W A N T S") as words read.
std::string unspaced(const std::string& piece) {
  // Two characters side by side mean ordinary words, and the piece is returned unchanged.
  for (size_t i = 1; i < piece.size(); ++i) {
    if (piece[i] != ' ' && piece[i - 1] != ' ')
      return piece;
  }
  std::string out;
  for (size_t i = 0; i < piece.size(); ++i) {
    // Single spaces between letters are dropped and three in a row become one: "A T   I T" gives
    // "AT IT". The extra i += 2 skips the other two spaces of the three.
    if (piece[i] != ' ')
      out += piece[i];
    else if (piece.compare(i, 3, "   ") == 0)
      out += ' ', i += 2;
  }
  return out;
}

// The farewell as its rows read: a block of rows in one column is a paragraph of prose; a block
// whose rows all have the same columns (four spaces or more between them) is read column by
// column, one paragraph each, a line a row.
std::string farewell_html(const std::string& farewell) {
  std::string html;
  std::vector<std::vector<std::string>> block;
  auto end_block = [&] {
    size_t columns = block.empty() ? 0 : block[0].size();
    // Once one row differs the count falls to 1 and stays there: rows of 2, 2 and 3 pieces are
    // read as prose.
    for (const auto& row : block)
      columns = row.size() == columns ? columns : 1;
    // Goes down each column before moving to the next, so the entries of one column stay together
    // when the page is read aloud or in order.
    if (columns > 1) {
      for (size_t column = 0; column < columns; ++column) {
        html += "<p>";
        for (size_t row = 0; row < block.size(); ++row) {
          html += (row ? "<br>\n" : "") + escaped(block[row][column]);
        }
        html += "</p>\n";
      }
    } else if (!block.empty()) {
      // Pieces are joined row by row with single spaces, so a sentence broken over several rows
      // becomes one paragraph again.
      std::string prose;
      for (const auto& row : block) {
        for (const std::string& piece : row)
          prose += (prose.empty() ? "" : " ") + piece;
      }
      html += "<p>" + escaped(prose) + "</p>\n";
    }
    block.clear();
  };
  std::istringstream rows(farewell);
  std::string row;
  while (std::getline(rows, row)) {
    std::vector<std::string> pieces;
    size_t start = row.find_first_not_of(' ');
    while (start != std::string::npos) {
      // Four spaces end a piece, so a piece itself has at most three in a row, which is what
      // unspaced takes for a word gap.
      size_t gap = row.find("    ", start);
      const std::string piece = row.substr(start, gap == std::string::npos ? gap : gap - start);
      pieces.push_back(squeezed(unspaced(piece)));
      // Skips the whole gap, however wide. Trailing spaces lead to npos here, which ends the loop
      // without adding an empty piece.
      start = gap == std::string::npos ? gap : row.find_first_not_of(' ', gap);
    }
    // A blank row, or one of only spaces, ends the block. Several in a row do no harm, since
    // end_block writes nothing for an empty one.
    if (pieces.empty())
      end_block();
    else
      block.push_back(pieces);
  }
  // The last block has no blank row after it to end it.
  end_block();
  return html;
}

// Leaves <main>, <body> and <html> open; make_transcript writes the matching end tags, so the two
// must change together. The `picture` class styled here is the one Page::picture uses.
const char* page_head =
    "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<title>Velmarin: the transcript</title>\n<link rel=\"icon\" type=\"image/png\" "
    "href=\"favicon.png\">\n<style>\n"
    "body { margin: 0 auto; max-width: 44rem; padding: 1rem; background: #000; color: #d0d0d0;\n"
    "  font-family: sans-serif; line-height: 1.5; }\n"
    "a { color: #ffd060; } a:focus-visible { outline: 3px solid #ffd060; outline-offset: 2px; }\n"
    "h1, h2 { color: #ffd060; } blockquote { margin: 0.5rem 0 1rem; padding-left: 1rem;\n"
    "  border-left: 3px solid #8a8a8a; font-family: monospace; }\n"
    ".picture { font-style: italic; }\n"
    "</style>\n</head>\n<body>\n<main>\n";

}  // namespace

// On any problem the result carries the problems and an empty `html`; otherwise `html` is the
// whole page.
Transcript make_transcript(const std::filesystem::path& source) {
  Texts texts;
  Transcript transcript;
  read_texts(source, &texts, &transcript.problems);
  read_descriptions(source, &texts, &transcript.problems);
  // Both readers have run by now, so problems from the texts, the farewell and the descriptions
  // are reported together.
  if (!transcript.problems.empty())
    return transcript;

  const std::vector<std::string> stretches =
      scroll_stretches(texts.bytes[static_cast<size_t>(TextId::scroll)]);
  const std::vector<WriterPage> writers =
      writer_pages(texts.bytes[static_cast<size_t>(TextId::writer)]);
  const std::vector<TypedBlock> blocks =
      television_blocks_of(texts.bytes[static_cast<size_t>(TextId::television)]);

  Page page(texts);
  page.chapter("The logo");
  page.picture(0);
  page.says("It waves in over a curtain:");
  page.picture(1);

  // The scroller hands the screen to the writer at each cue, one page each, in order.
  size_t writer = 0;
  // With three stretches and four pages, pages 1 to 3 each follow a stretch and page 4 is left for
  // after the television. If the pages run out first, the remaining stretches stand alone.
  for (size_t i = 0; i < stretches.size(); ++i) {
    page.chapter(i == 0 ? "The scroller" : "The scroller, after page " + std::to_string(i));
    page.says("Big bouncing letters scroll across the upper screen:");
    page.quote(stretches[i]);
    if (writer < writers.size()) {
      write_writer_page(&page, writers[writer], static_cast<int>(writer) + 1);
      ++writer;
    }
  }

  page.chapter("The curtain");
  page.says("The curtain is taken away, and the screen goes dark.");

  page.chapter("The television");
  page.picture(2);
  page.says("A typewriter writes on the set's screen, a few words at a time.");
  for (const TypedBlock& block : blocks) {
    page.lines(block.lines);
    // Channels outside 2-7 have no picture; of these 0 means that no change follows and is passed
    // over.
    if (block.channel >= first_picture_channel && block.channel <= last_picture_channel) {
      page.says("The channel changes:");
      // Channel 2 gives 3 + 2 - 2 = 3 and channel 7 gives 3 + 7 - 2 = 8, which leaves 9 and 10 for
      // the slide-in. Adding before subtracting keeps the unsigned sum from going below zero.
      page.picture(first_channel_picture + static_cast<size_t>(block.channel) -
                   first_picture_channel);
    } else if (block.channel != 0) {
      page.says("The channel changes to a blank screen.");
    }
  }

  // At most one page is written here, the one after those the scroller loop used up.
  if (writer < writers.size()) {
    write_writer_page(&page, writers[writer], static_cast<int>(writer) + 1);
    ++writer;
  }
  page.chapter("The slide-in");
  page.says("The night city slides in, above and below:");
  page.picture(9);
  page.picture(10);

  page.chapter("The ball scroller");
  page.says("Letters made of balls scroll round between the city's two halves, until Escape:");
  page.quote(squeezed(letters(texts.bytes[static_cast<size_t>(TextId::ball)], 0,
                              texts.bytes[static_cast<size_t>(TextId::ball)].size())));

  page.chapter("The farewell");
  page.says("The picture fades, and the PC's text screen is left with this:");

  // The farewell's rows are turned into markup that farewell_html has already escaped, so they are
  // joined here directly and not through Page, which would escape the tags.
  transcript.html = std::string(page_head) +
                    "<p><a href=\"index.html\">Back to the demo</a></p>\n"
                    "<h1>Velmarin: the transcript</h1>\n"
                    "<p>Velmarin is a demo for the PC's VGA screen, with no sound. This page "
                    "tells, part by part, what it writes and scrolls and what each picture "
                    "shows.</p>\n" +
                    page.html() + "<section id=\"farewell-text\">\n" +
                    farewell_html(texts.farewell) + "</section>\n</main>\n</body>\n</html>\n";
  return transcript;
}

}  // namespace content
