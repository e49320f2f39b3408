// The transcript on the real content (what the demo writes, in its order, with every picture
// described) and on copies of it with the descriptions broken one way at a time.
#include "tools/content/transcript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/content/content_layout.h"

namespace {

namespace fs = std::filesystem;

const fs::path content_dir = VELMARIN_CONTENT_DIR;

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test's own copy of content/, removed at the end.
class ContentCopy {
 public:
  ContentCopy() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("velmarin-transcript-" + std::to_string(random()));
    fs::copy(content_dir, path_, fs::copy_options::recursive);
  }
  ~ContentCopy() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(path_ / relative, std::ios::binary) << text;
  }

 private:
  fs::path path_;
};

// Where `needle` stands in `html`, failing the test when it is missing.
size_t place(const std::string& html, const std::string& needle) {
  const size_t at = html.find(needle);
  EXPECT_NE(at, std::string::npos) << "the transcript lacks '" << needle << "'";
  return at;
}

// The picture files' names, in the demo's order.
std::vector<std::string> picture_names() {
  std::vector<std::string> names;
  for (const content::PictureSource& picture : content::picture_sources) {
    names.push_back(picture.source);
  }
  return names;
}

// A copy of content/ whose texts, farewell and descriptions are small ones of the test's own,
// so that what the transcript must say does not change with the art.
class FixtureContent : public ContentCopy {
 public:
  FixtureContent() {
    write("texts/scroll.txt",
          "# A comment.\nFIRST STRETCH.{spaces 3}{writer}\nSECOND{spaces 4}\n"
          " STRETCH.{writer}THIRD.{writer}\n");
    write("texts/writer.txt",
          "{spaces 2}ONE{down}{half}TWO {down}{spaces 5}{mirror}{end}\n"
          "THREE{down}{fold}{end}\n"
          "{down}LINE A{down}{spaces 6}{up}{up}{down}{spaces 6}{up}{down}LINE B{end}\n"
          "{up}FOUR{end}\n");
    write("texts/television.txt",
          "HELLO{br}THERE{spaces 2}{br}{spaces 25}{br}{channel 1}BLANK WORDS{br}{channel 2}"
          "CARD & WORDS{br}{channel 7}LAST{br}\n");
    write("texts/ball.txt", "{spaces 3}BALL   CREDITS{spaces 4}\n");
    write("farewell.txt",
          "            T I T L E   O N E\n\nProse line one\ngoes on here.\n\n"
          "  Left head:          Right head:\n  Left two            Right two\n\nEnd.\n");
    std::string descriptions = "# What each shows.\n";
    int number = 0;
    for (const std::string& name : picture_names()) {
      descriptions += name + ": Picture " + std::to_string(++number) + ".\n";
    }
    write(content::picture_descriptions_file, descriptions);
  }
};

TEST(Transcript, TellsThePartsInTheRunsOrderWithWhatEachWritesOrShows) {
  FixtureContent fixture;
  const content::Transcript transcript = content::make_transcript(fixture.path());
  ASSERT_TRUE(transcript.problems.empty()) << content::problem_line(transcript.problems[0]);
  const std::string& html = transcript.html;
  // In the order the run shows them: the chapters as the player's bar names them, the words
  // of each text (runs of spaces as one), each writer page's lines and wipe, the television's
  // channels with their pictures, the credits and the farewell.
  const std::vector<std::string> in_order = {
      "<h2 id=\"the-logo\">The logo</h2>",
      "Picture: Picture 1.",
      "Picture: Picture 2.",
      "<h2 id=\"the-scroller\">The scroller</h2>",
      "<blockquote><p>FIRST STRETCH.</p></blockquote>",
      "<h2 id=\"writer-page-1\">Writer: page 1</h2>",
      "<blockquote><p>ONE<br>\nTWO</p></blockquote>",
      "The page is mirrored away.",
      "<h2 id=\"the-scroller-after-page-1\">The scroller, after page 1</h2>",
      "<blockquote><p>SECOND STRETCH.</p></blockquote>",
      "<h2 id=\"writer-page-2\">Writer: page 2</h2>",
      "<blockquote><p>THREE</p></blockquote>",
      "The page is folded away.",
      "<h2 id=\"the-scroller-after-page-2\">The scroller, after page 2</h2>",
      "<blockquote><p>THIRD.</p></blockquote>",
      // Lines typed over with spaces are the page being cleared, not lines of their own.
      "<h2 id=\"writer-page-3\">Writer: page 3</h2>",
      "<blockquote><p>LINE A<br>\nLINE B</p></blockquote>",
      "<h2 id=\"the-curtain\">The curtain</h2>",
      "<h2 id=\"the-television\">The television</h2>",
      "Picture: Picture 3.",
      "<blockquote><p>HELLO<br>\nTHERE</p></blockquote>",
      "The channel changes to a blank screen.",
      "<blockquote><p>BLANK WORDS</p></blockquote>",
      // Channels 2-7 show the fourth to ninth pictures.
      "Picture: Picture 4.",
      "<blockquote><p>CARD &amp; WORDS</p></blockquote>",
      "Picture: Picture 9.",
      "<blockquote><p>LAST</p></blockquote>",
      "<h2 id=\"writer-page-4\">Writer: page 4</h2>",
      "<blockquote><p>FOUR</p></blockquote>",
      "<h2 id=\"the-slide-in\">The slide-in</h2>",
      "Picture: Picture 10.",
      "Picture: Picture 11.",
      "<h2 id=\"the-ball-scroller\">The ball scroller</h2>",
      "<blockquote><p>BALL CREDITS</p></blockquote>",
      "<h2 id=\"the-farewell\">The farewell</h2>",
      // Letter-spaced words read as words; prose as a paragraph; two columns one after the
      // other.
      "<p>TITLE ONE</p>",
      "<p>Prose line one goes on here.</p>",
      "<p>Left head:<br>\nLeft two</p>",
      "<p>Right head:<br>\nRight two</p>",
      "<p>End.</p>",
  };
  size_t last = 0;
  for (const std::string& text : in_order) {
    const size_t at = place(html, text);
    if (at == std::string::npos)
      continue;
    EXPECT_GT(at, last) << "'" << text << "' comes too early";
    last = at;
  }
  // Only the channels the text changes to show a picture.
  for (const char* unshown : {"Picture: Picture 5.", "Picture: Picture 8."}) {
    EXPECT_EQ(html.find(unshown), std::string::npos) << unshown;
  }
  // Nothing of the notation or a control byte is left in the words, and runs of spaces are one.
  const std::string words = html.substr(html.find("<main>"));
  for (const char* left : {"{", "}", "  ", "\r", "\t", "A comment"}) {
    EXPECT_EQ(words.find(left), std::string::npos) << "the transcript holds '" << left << "'";
  }
  for (char c : words) {
    EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 32) << "control byte " << int(c);
  }
}

TEST(Transcript, TheRealContentGivesEveryChapterAndDescribesEveryPicture) {
  const content::Transcript transcript = content::make_transcript(content_dir);
  ASSERT_TRUE(transcript.problems.empty()) << content::problem_line(transcript.problems[0]);
  for (const char* heading : {"Writer: page 1", "Writer: page 2", "Writer: page 3",
                              "Writer: page 4", "The television", "The farewell"}) {
    place(transcript.html, std::string(">") + heading + "</h2>");
  }
  const std::string descriptions = read(content_dir / content::picture_descriptions_file);
  std::istringstream lines(descriptions);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::string escaped;
    for (char c : line.substr(line.find(": ") + 2)) {
      escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    }
    place(transcript.html, "Picture: " + escaped);
  }
}

TEST(Transcript, TextIsEscapedAsHtml) {
  ContentCopy copy;
  std::string descriptions = read(copy.path() / content::picture_descriptions_file);
  const std::string logo = "velmarin-001-logo.png: ";
  const size_t at = descriptions.find(logo) + logo.size();
  descriptions.insert(at, "<b>\"bold\" & </b>");
  copy.write(content::picture_descriptions_file, descriptions);
  const content::Transcript transcript = content::make_transcript(copy.path());
  ASSERT_TRUE(transcript.problems.empty());
  place(transcript.html, "Picture: &lt;b&gt;&quot;bold&quot; &amp; &lt;/b&gt;");
}

TEST(Transcript, BrokenDescriptionsAreNamedByFileAndLine) {
  const std::string file = content::picture_descriptions_file;
  const std::string logo = "velmarin-001-logo.png: The logo.\n";
  std::string others;
  for (int number = 2; number <= 11; ++number) {
    const std::string kind = number == 2    ? "curtain"
                             : number == 3  ? "television"
                             : number <= 9  ? "channel"
                             : number == 10 ? "finale-upper"
                                            : "finale-lower";
    char name[64];
    std::snprintf(name, sizeof name, "velmarin-%03d-%s.png", number, kind.c_str());
    others += std::string(name) + ": A picture.\n";
  }
  struct Case {
    std::string descriptions;
    std::string where;  // the problem's place, under the copy
    std::string what;
  };
  const std::vector<Case> cases = {
      {others, file, "no description of 'velmarin-001-logo.png': every picture needs one"},
      {"# a comment\n" + logo + others + "velmarin-012-extra.png: More.\n", file + ":13",
       "'velmarin-012-extra.png' is not one of the demo's pictures"},
      {logo + others + logo, file + ":12", "'velmarin-001-logo.png' is described twice"},
      {logo + "velmarin-002-curtain.png The curtain\n" + others, file + ":2",
       "write each picture as 'velmarin-001-logo.png: what it shows'"},
      {logo + "velmarin-002-curtain.png: \n" + others, file + ":2",
       "write each picture as 'velmarin-001-logo.png: what it shows'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContentCopy copy;
    copy.write(file, c.descriptions);
    const content::Transcript transcript = content::make_transcript(copy.path());
    ASSERT_FALSE(transcript.problems.empty());
    EXPECT_EQ(transcript.problems[0].where, (copy.path() / c.where).string());
    EXPECT_EQ(transcript.problems[0].what, c.what);
    EXPECT_TRUE(transcript.html.empty());
  }
}

TEST(Transcript, AMissingFileOrABrokenTextIsAProblemNotAPage) {
  struct Case {
    std::string remove;     // a file to take away, or
    std::string text_file;  // a text to break
    std::string names;      // what the problem's place must name
  };
  const std::vector<Case> cases = {
      {content::picture_descriptions_file, "", "descriptions.txt"},
      {"farewell.txt", "", "farewell.txt"},
      {"", "texts/writer.txt", "writer.txt:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    ContentCopy copy;
    if (!c.remove.empty())
      fs::remove(copy.path() / c.remove);
    if (!c.text_file.empty())
      copy.write(c.text_file, "{nonsense}\n");
    const content::Transcript transcript = content::make_transcript(copy.path());
    ASSERT_FALSE(transcript.problems.empty());
    EXPECT_NE(transcript.problems[0].where.find(c.names), std::string::npos)
        << transcript.problems[0].where;
    EXPECT_TRUE(transcript.html.empty());
  }
}

}  // namespace
