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

TEST(Transcript, TellsThePartsInTheRunsOrderWithWhatEachWritesOrShows) {
  const content::Transcript transcript = content::make_transcript(content_dir);
  ASSERT_TRUE(transcript.problems.empty()) << content::problem_line(transcript.problems[0]);
  const std::string& html = transcript.html;
  // (what, in the order the run shows it): chapter headings, a few words of each text, and the
  // descriptions' pictures where they appear.
  const std::vector<std::string> in_order = {
      "<h2 id=\"the-logo\">The logo</h2>",
      "<h2 id=\"the-scroller\">The scroller</h2>",
      "WELCOME ONE AND ALL. AT LAST OUR FIRST DEMO",
      "<h2 id=\"writer-page-1\">Writer: page 1</h2>",
      "WRITE TO US<br>\nAT VELMARIN<br>\nGLIMMERHOLT<br>\nOUTER VELLAND",
      "The page is mirrored away.",
      "<h2 id=\"the-scroller-after-page-1\">The scroller, after page 1</h2>",
      "THAT WAS THE ADDRESS.",
      "<h2 id=\"writer-page-2\">Writer: page 2</h2>",
      "HERE IT IS NOW",
      "The page is folded away.",
      "<h2 id=\"writer-page-3\">Writer: page 3</h2>",
      // The sign-off's lines, each typed over with spaces, read as lines and no blank ones.
      "SO MUCH FOR THE<br>\nOPENING SCENE<br>\nWE SIGN OFF<br>\nSTAY TUNED</p>",
      "<h2 id=\"the-curtain\">The curtain</h2>",
      "<h2 id=\"the-television\">The television</h2>",
      "GOOD EVENING AND WELCOME<br>\nTO VELMARIN TELEVISION.",
      "* VELMARIN NEWS AT NINE *",
      "<h2 id=\"writer-page-4\">Writer: page 4</h2>",
      "AND NOW TO THE<br>\nFINAL ROLL CALL",
      "<h2 id=\"the-slide-in\">The slide-in</h2>",
      "<h2 id=\"the-ball-scroller\">The ball scroller</h2>",
      "THE VELMARIN CREDITS CODE BY SPINDLEFROST",
      "<h2 id=\"the-farewell\">The farewell</h2>",
      "<p>VELMARIN WANTS YOU</p>",
  };
  size_t last = 0;
  for (const std::string& text : in_order) {
    const size_t at = place(html, text);
    if (at == std::string::npos)
      continue;
    EXPECT_GT(at, last) << "'" << text << "' comes too early";
    last = at;
  }
  // The farewell: prose as paragraphs, its two columns of addresses one after the other.
  place(html, "thank you for it. Now we are looking for new blood");
  place(html, "<p>Graphics, art and joining:<br>\nVelmarin Art Desk<br>\nPostbox 17");
  place(html, "<p>Code, swapping and the rest:<br>\nVelmarin Swap Desk<br>\n41 Quillwater");
  // Nothing of the notation or a control byte is left in the words, and runs of spaces are one.
  const std::string words = html.substr(html.find("<main>"));
  for (const char* left : {"{", "}", "  ", "\r", "\t"}) {
    EXPECT_EQ(words.find(left), std::string::npos) << "the transcript holds '" << left << "'";
  }
  for (char c : words) {
    EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 32) << "control byte " << int(c);
  }
}

TEST(Transcript, DescribesEveryPictureWhereItShows) {
  const content::Transcript transcript = content::make_transcript(content_dir);
  ASSERT_TRUE(transcript.problems.empty());
  const std::string descriptions = read(content_dir / content::picture_descriptions_file);
  std::istringstream lines(descriptions);
  std::string line;
  int described = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    ++described;
    const std::string description = line.substr(line.find(": ") + 2);
    // Escaped as HTML: the descriptions may hold any text.
    std::string escaped;
    for (char c : description)
      escaped += c == '&' ? "&amp;" : std::string(1, c);
    place(transcript.html, "Picture: " + escaped);
  }
  EXPECT_EQ(described, static_cast<int>(content::picture_sources.size()));
  // Each channel's picture follows the words typed before the change: channel 2 is the test card
  // (the fourth picture), which the station apologises for, then announces channel 5, the plasma.
  const std::string& html = transcript.html;
  const size_t fault = place(html, "TECHNICAL FAULT. STAND BY");
  EXPECT_EQ(html.find("Picture: ", fault), html.find("Picture: A grey test card", fault));
  const size_t over_on_5 = place(html, "MEANWHILE, OVER ON 5...");
  EXPECT_EQ(html.find("Picture: ", over_on_5), html.find("Picture: A plasma", over_on_5));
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
