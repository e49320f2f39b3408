// The velmarin-content commands over fixture content folders: check reports every problem,
// build writes the embedded data and picture files only from content that passes, and
// sync-palettes brings PNG palettes in line. Usage errors exit with 2.
#include "tools/content/content_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>

#include "content_fixture.h"
#include "font_fixture.h"
#include "png_fixture.h"
#include "text_case.h"
#include "text_fixture.h"
#include "tools/content/content_layout.h"
#include "tools/content/farewell_rules.h"
#include "tools/content/motion_table_layout.h"

namespace {

using content_test::read_bytes;
using content_test::TemporaryDirectory;
using content_test::write_text;
namespace fs = std::filesystem;

// What one command run leaves behind: its exit code and the whole text of both streams. Tests
// compare the two streams separately, so a message sent to the wrong one fails.
struct CommandResult {
  int code;
  std::string out, err;
};

// Splits on newlines with std::getline, so a final newline adds no empty last line, while empty
// lines in the middle are kept.
std::vector<std::string> program_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Calls the command in this process with string streams in place of the console. `args` starts at
// the command word; no program name goes in front of it.
CommandResult run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = content::run_content_command(args, out, err);
  return {code, out.str(), err.str()};
}

// GoogleTest builds a new fixture object for each test, so each starts with its own temporary
// folder and freshly written valid content. The output folders are only named here, not created: a
// test that needs earlier outputs must run build() first.
class ContentCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { content_test::write_valid_content(source()); }

  fs::path source() const { return folder_.path() / "content"; }
  fs::path generated() const { return folder_.path() / "generated"; }
  fs::path pictures() const { return folder_.path() / "bin"; }

  // Neither check() nor build() judges the result; the caller must look at the code, since many
  // tests expect a failure.
  CommandResult check() { return run({"check", "--source", source().string()}); }
  CommandResult build() {
    return run({"build", "--source", source().string(), "--generated", generated().string(),
                "--pictures", pictures().string()});
  }

  // Every file under the output folders with its bytes.
  std::map<fs::path, std::string> outputs() const {
    // Keyed by full path, so two snapshots compare equal only if the same entries exist with the
    // same bytes. Folders get a marker in place of bytes, which makes a stray or swapped folder
    // show up as a difference too.
    std::map<fs::path, std::string> files;
    for (const fs::path& dir : {generated(), pictures()}) {
      // The directory iterator throws on a missing folder. Before the first build neither folder
      // needs to exist, and the snapshot is then simply empty.
      if (fs::exists(dir)) {
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
          files[entry.path()] = entry.is_regular_file() ? read_bytes(entry.path()) : "(folder)";
        }
      }
    }
    return files;
  }

 private:
  TemporaryDirectory folder_;
};

// The numbers of the brace list that follows `opening` in generated source.
std::vector<int> brace_numbers(const std::string& source, const std::string& opening) {
  // `opening` must occur in the source and include its opening brace or braces. The list runs to
  // the first "};" after it. For a nested list ending in "}};" that match starts at the second
  // brace, so one brace stays in the list, where the digit search below passes over it.
  const size_t start = source.find(opening);
  const size_t end = source.find("};", start);
  std::string list = source.substr(start + opening.size(), end - start - opening.size());
  // Line comments go first, because digits inside them would otherwise be counted as list entries.
  list = std::regex_replace(list, std::regex("//[^\n]*"), "");
  std::vector<int> numbers;
  // Matches plain decimal digits only. A minus sign would be dropped, and a hexadecimal 0x1F would
  // come out as 0 and 1, so the generated lists must stay unsigned decimal for these tests to read
  // them.
  const std::regex number("[0-9]+");
  for (std::sregex_iterator it(list.begin(), list.end(), number), last; it != last; ++it) {
    numbers.push_back(std::stoi(it->str()));
  }
  return numbers;
}

// The exact comparison of both streams also proves that a clean run prints no warnings.
TEST_F(ContentCommandTest, CheckPassesValidContentAndSaysSo) {
  const CommandResult result = check();
  EXPECT_EQ(result.code, content::exit_ok) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "velmarin-content: every content rule holds in " + source().string() + "\n");
}

// Breaks nine files in different ways before a single run, so a check that stopped at its first
// problem would fail here.
TEST_F(ContentCommandTest, CheckReportsEveryProblemOneLineEach) {
  fs::remove(source() / "pictures/velmarin-007-channel.png");
  write_text(source() / "palettes/finale.pal", "include base.pal\ncolour 0 1 1 1\n");
  write_text(source() / "pictures/velmarin-010-finale-upper.png", "not a png");
  write_text(source() / "farewell.txt", "too short\n");
  write_text(source() / "fonts/writer.png", "not a png either");
  // The bad code stands on the second line after one letter, which is why the message below must
  // point to 2:2: lines and columns both count from 1.
  write_text(source() / "texts/ball.txt", "{spaces 18}\nA{nope}\n");
  write_text(source() / "texts/scroll.txt", "TOO SHORT{writer}\n");
  write_text(source() / "tables/bounce.txt", "60 63 66\n");
  // 35000 entries of two characters each make 70000 bytes, above the 65536 limit, so the file is
  // refused for its size and not for its number of entries.
  std::string huge;
  for (int i = 0; i < 35000; ++i) {
    huge += "1 ";
  }
  write_text(source() / "tables/wave.txt", huge);
  const CommandResult result = check();
  EXPECT_EQ(result.code, content::exit_problems);
  // Entries that end in a newline fix the message to its last character; the others leave the rest
  // of the line free. The order in this list doesn't matter, as each entry is searched for on its
  // own.
  const std::vector<std::string> expected = {
      (source() / "pictures/velmarin-007-channel.png").string() + ": no such file\n",
      (source() / "palettes/finale.pal").string() + ": colour 0 is (1, 1, 1), not black\n",
      (source() / "pictures/velmarin-010-finale-upper.png").string() + ": not a PNG file\n",
      (source() / "fonts/writer.png").string() + ": not a PNG file\n",
      (source() / "texts/ball.txt").string() + ":2:2: unknown code {nope}",
      (source() / "texts/scroll.txt").string() + ": has 1 {writer} codes, must have 3",
      (source() / "tables/bounce.txt").string() + ": has 3 entries, must have 65",
      (source() / "tables/wave.txt").string() +
          ": too large (70000 bytes, at most 65536 expected)\n",
      (source() / "farewell.txt").string() + ": has 1 lines, must have 18\n",
  };
  for (const std::string& line : expected) {
    EXPECT_NE(result.err.find(line), std::string::npos) << line << "in\n" << result.err;
  }
}

// Hostile content: each problem said once, in words that name the real cause, on a line a
// terminal shows whole.
TEST_F(ContentCommandTest, CheckSaysEachCauseOnceAndPlainly) {
  // The message shows the first 60 characters of an overlong statement. Sixty zero bytes at four
  // characters each take 240 characters, which still leaves room under the 400 allowed for a line
  // below.
  std::string zeros;  // as the line shows them: \x00, four characters each
  for (int i = 0; i < 60; ++i)
    zeros += "\\x00";
  struct Case {
    const char* name;
    // Damages one thing in the valid content folder it is given.
    std::function<void(const fs::path& source)> spoil;
    std::string says;  // the whole line after the file's name
  };
  const Case cases[] = {
      {"a text in lower case",
       [](const fs::path& s) { write_text(s / "texts/scroll.txt", "root x"); },
       ":1:1: begins with 'r', must begin with a capital letter"},
      {"a loop of links",
       [](const fs::path& s) {
         // The real file has to go first, since a symbolic link can't be created over an existing
         // name. Both targets are relative and so resolve inside texts/: scroll.txt leads to loop,
         // and loop leads back to scroll.txt.
         fs::remove(s / "texts/scroll.txt");
         fs::create_symlink("loop", s / "texts/scroll.txt");
         fs::create_symlink("scroll.txt", s / "texts/loop");
       },
       ": a loop of symbolic links"},
      {"a palette of zeros",
       [](const fs::path& s) { write_text(s / "palettes/base.pal", std::string(768, '\0')); },
       ":1: unknown statement '" + zeros + "...' (768 characters)"},
      {"a code of 100,000 digits",
       [](const fs::path& s) {
         // Only 60 of the digits may appear in the message, followed by the full count, so the
         // size of the input doesn't set the length of the line.
         write_text(s / "texts/scroll.txt", "{" + std::string(100000, '9') + "}");
       },
       ":1:1: unknown code {" + std::string(60, '9') + "...} (100000 characters); this text knows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one temporary folder. Without a full reset the damage of one case, such as
    // the extra link in texts/, would still be there for the next.
    fs::remove_all(source());
    content_test::write_valid_content(source());
    c.spoil(source());
    const CommandResult result = check();
    EXPECT_EQ(result.code, content::exit_problems);
    const std::string& expected = c.says;
    size_t found = result.err.find(expected);
    EXPECT_NE(found, std::string::npos) << expected << "\nin\n" << result.err.substr(0, 2000);
    // Searching again from one past the first hit finds a repeated message. If the first search
    // failed, found + 1 wraps round to 0 and this search fails as well, so only the expectation
    // above reports the problem.
    EXPECT_EQ(result.err.find(expected, found + 1), std::string::npos) << "said twice";
    for (const std::string& line : program_lines(result.err))
      EXPECT_LT(line.size(), 400u) << line.substr(0, 200);
  }
}

TEST_F(ContentCommandTest, CheckReportsMissingFilesAndFolders) {
  fs::remove_all(source() / "palettes");
  fs::remove_all(source() / "fonts");
  fs::remove_all(source() / "tables");
  fs::remove(source() / "farewell.txt");
  fs::remove(source() / "texts/writer.txt");
  fs::remove(source() / "texts/television.txt");
  // A folder takes the place of the text file, so the path exists but can't be read as a file.
  // This must be told apart from a missing file.
  fs::create_directory(source() / "texts/television.txt");
  CommandResult result = check();
  EXPECT_EQ(result.code, content::exit_problems);
  EXPECT_NE(result.err.find((source() / "texts/television.txt").string() + ": not a regular file"),
            std::string::npos)
      << result.err;
  // Files are expected by name even where their whole folder is gone, so the author of the content
  // sees each file that has to be supplied.
  for (const char* file :
       {"palettes/opening.pal", "palettes/television.pal", "palettes/finale.pal",
        "fonts/jumping.png", "fonts/writer.png", "fonts/television.png", "fonts/ball.png",
        "texts/writer.txt", "tables/wave.txt", "tables/bounce.txt", "farewell.txt"}) {
    EXPECT_NE(result.err.find((source() / file).string() + ": no such file"), std::string::npos)
        << file << " in\n"
        << result.err;
  }
  // The arguments are well formed here and only the folder is absent, so the exit code is the one
  // for content problems and not the one for wrong usage.
  result = run({"check", "--source", (source() / "nowhere").string()});
  EXPECT_EQ(result.code, content::exit_problems);
  EXPECT_NE(result.err.find("nowhere: no such folder"), std::string::npos) << result.err;
}

// Covers no command, an unknown one, a missing option, an option without a value or with an empty
// one, a repeated option, an option of another command, a stray argument and incomplete option
// sets. The names a and b are placeholders, so no fixture folder is needed.
TEST(ContentCommandUsageTest, WrongUsageExitsWithTwoAndShowsUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"check"},
      {"check", "--source"},
      {"check", "--source="},
      {"check", "--source", "a", "--source", "b"},
      {"check", "--source", "a", "--pictures", "b"},
      {"check", "--source", "a", "extra"},
      {"build", "--source", "a", "--generated", "b"},
      {"sync-palettes", "--generated", "a"},
  };
  for (const auto& args : cases) {
    const CommandResult result = run(args);
    EXPECT_EQ(result.code, content::exit_usage) << ::testing::PrintToString(args);
    EXPECT_NE(result.err.find("usage: velmarin-content"), std::string::npos);
  }
  // Help that was asked for is a success and goes to the normal output, whereas the same usage
  // text after a mistake goes to the error stream.
  const CommandResult help = run({"--help"});
  EXPECT_EQ(help.code, content::exit_ok);
  EXPECT_NE(help.out.find("usage: velmarin-content"), std::string::npos);
}

// Passes the options in the --name=value form, while the fixture's build() uses separate
// arguments, so both spellings are exercised.
TEST_F(ContentCommandTest, BuildWritesTheDataSourceAndRawPictures) {
  const CommandResult result =
      run({"build", "--source=" + source().string(), "--generated=" + generated().string(),
           "--pictures=" + pictures().string()});
  ASSERT_EQ(result.code, content::exit_ok) << result.err;
  // outputs() counts every entry, folders included, so a leftover temporary file would also break
  // this number.
  EXPECT_EQ(outputs().size(), 15u);

  for (const content::PictureRole& role : content::picture_roles) {
    const std::string raw = read_bytes(pictures() / role.built);
    // A raw picture is one byte for each pixel with no header, so its size is exactly width times
    // rows. The comparison below then shows that the bytes are the PNG's own colour indices,
    // unchanged.
    ASSERT_EQ(raw.size(), static_cast<size_t>(role.width) * role.rows) << role.built;
    png_io::IndexedImage image;
    std::string error;
    ASSERT_TRUE(png_io::read_indexed_png(source() / "pictures" / role.source, &image, &error));
    EXPECT_EQ(raw, std::string(image.pixels.begin(), image.pixels.end())) << role.built;
  }

  const std::string data = read_bytes(generated() / "content_data.cpp");
  EXPECT_NE(data.find("#include \"content/palettes.h\""), std::string::npos);
  EXPECT_NE(data.find("#include \"content/farewell_text.h\""), std::string::npos);
  const std::string farewell = content::farewell_bytes(content_test::valid_farewell_source());
  const std::vector<int> farewell_numbers = brace_numbers(data, "const char farewell_text[] = {");
  EXPECT_EQ(farewell_numbers, std::vector<int>(farewell.begin(), farewell.end()));
  EXPECT_EQ(farewell_numbers.size(), 855u);

  // The fixture's television palette: a grey ramp 0-250 (i * 63 / 250 rounded), 29 and 251 set.
  const std::vector<int> television = brace_numbers(data, "const Palette television_palette = {{");
  // 256 colours of three components each. Colour i starts at entry 3 * i, so colour 29 is entries
  // 87 to 89.
  ASSERT_EQ(television.size(), 768u);
  EXPECT_EQ(std::vector<int>(television.begin() + 29 * 3, television.begin() + 30 * 3),
            (std::vector<int>{4, 12, 10}));
  EXPECT_EQ(std::vector<int>(television.begin() + 125 * 3, television.begin() + 126 * 3),
            (std::vector<int>{32, 32, 32}));  // 31.5 rounds up
  EXPECT_EQ(std::vector<int>(television.begin() + 251 * 3, television.begin() + 252 * 3),
            (std::vector<int>{63, 0, 0}));
  // Colours 252 to 255 are the last four, which makes 12 components.
  EXPECT_EQ(std::vector<int>(television.begin() + 252 * 3, television.end()),
            std::vector<int>(12, 0));  // undefined colours are black
  const std::vector<int> opening = brace_numbers(data, "const Palette opening_palette = {{");
  EXPECT_EQ(std::vector<int>(opening.begin() + 72 * 3, opening.begin() + 73 * 3),
            (std::vector<int>{63, 54, 0}));
  EXPECT_EQ(brace_numbers(data, "const Palette finale_palette = {{").size(), 768u);

  // The texts: the bytes their sources stand for, with the terminator where the reader wants one.
  const std::string texts = read_bytes(generated() / "text_data.cpp");
  EXPECT_NE(texts.find("#include \"content/texts.h\""), std::string::npos);
  const std::vector<std::pair<content::TextId, std::string>> sources = {
      {content::TextId::scroll, content_test::valid_scroll_source()},
      {content::TextId::writer, content_test::valid_writer_source()},
      {content::TextId::television, content_test::valid_television_source()},
      {content::TextId::ball, content_test::valid_ball_source()}};
  for (const auto& [id, text] : sources) {
    const content::TextRole& role = content::text_role(id);
    std::vector<int> bytes;
    // Widened to int because brace_numbers returns ints.
    for (uint8_t b : content_test::parsed(id, text).bytes) {
      bytes.push_back(b);
    }
    // The expected bytes come from parsing the source, which leaves the terminator out; it is
    // added only for the texts whose role asks for it. As this happens before bytes.size() is used
    // below, the generated size constant must count the terminator too.
    if (role.terminated) {
      bytes.push_back(0);
    }
    EXPECT_EQ(brace_numbers(texts, "const uint8_t " + std::string(role.symbol) + "[] = {"), bytes)
        << role.symbol;
    EXPECT_NE(texts.find("const unsigned " + std::string(role.size_name) + " = " +
                         std::to_string(bytes.size()) + ";\n"),
              std::string::npos)
        << role.size_name;
  }
  // The writer text ends with its own code 5, not with a 0.
  EXPECT_EQ(brace_numbers(texts, "const uint8_t writer_text[] = {").back(), 5);

  // The tables, each with its 0 end mark.
  const std::string tables = read_bytes(generated() / "motion_table_data.cpp");
  EXPECT_NE(tables.find("#include \"content/motion_tables.h\""), std::string::npos);
  // The arrays are declared one entry longer than the table, and the mark fills that place: the 65
  // bounce values become 66 numbers.
  std::vector<int> wave = content_test::valid_table_values(content::TableId::wave);
  wave.push_back(0);
  EXPECT_EQ(brace_numbers(tables, "const uint16_t wave_table[wave_entries + 1] = {"), wave);
  std::vector<int> bounce = content_test::valid_table_values(content::TableId::bounce);
  bounce.push_back(0);
  EXPECT_EQ(brace_numbers(tables, "const uint8_t bounce_table[bounce_entries + 1] = {"), bounce);

  // Looks only for the four table declarations; the glyph data in them isn't compared here.
  const std::string fonts = read_bytes(generated() / "font_data.cpp");
  for (const char* table : {"const FontTable<font_codes> jumping_font = {{",
                            "const FontTable<font_codes> writer_font = {{",
                            "const FontTable<television_font_codes> television_font = {{",
                            "const FontTable<font_codes> ball_font = {{"}) {
    EXPECT_NE(fonts.find(table), std::string::npos) << table;
  }
}

TEST_F(ContentCommandTest, RebuildRewritesOnlyWhatChanged) {
  ASSERT_EQ(build().code, content::exit_ok);
  // Taken before the second build: an unchanged time afterwards shows that the file wasn't written
  // again, not even with identical bytes.
  const auto data_time = fs::last_write_time(generated() / "content_data.cpp");
  content_test::edit_picture(source(), "velmarin-005-channel.png",
                             [](png_io::IndexedImage& image) { image.pixels[0] = 101; });
  const CommandResult result = build();
  ASSERT_EQ(result.code, content::exit_ok) << result.err;
  EXPECT_EQ(result.out, "velmarin-content: wrote " + (pictures() / "velmarin.005").string() + "\n");
  EXPECT_EQ(fs::last_write_time(generated() / "content_data.cpp"), data_time);
  // 101 is below 128, so the comparison holds whether char is signed or not.
  EXPECT_EQ(read_bytes(pictures() / "velmarin.005")[0], 101);
  EXPECT_EQ(build().out, "");

  write_text(source() / "texts/ball.txt",
             "{spaces 18}Z" + content_test::filler(326, false) + "{spaces 14}");
  // The source file changes but the values it stands for don't. The table source must therefore
  // stay unwritten, and the build may name text_data.cpp alone: what counts is the generated
  // result, not the input file.
  std::string bounce = "# the same values, written out one by one\n";
  for (int value : content_test::valid_table_values(content::TableId::bounce)) {
    bounce += std::to_string(value) + "\n";
  }
  write_text(source() / "tables/bounce.txt", bounce);
  EXPECT_EQ(build().out,
            "velmarin-content: wrote " + (generated() / "text_data.cpp").string() + "\n");
}

// Tried twice: first with no earlier outputs, where none may appear, then over a finished build,
// where the old ones must survive byte for byte.
TEST_F(ContentCommandTest, FailedCheckWritesNothing) {
  write_text(source() / "farewell.txt", "short\n");
  CommandResult result = build();
  EXPECT_EQ(result.code, content::exit_problems);
  EXPECT_NE(result.err.find("nothing written"), std::string::npos);
  EXPECT_TRUE(outputs().empty());

  // Repairs the farewell text so that the next build succeeds and leaves outputs to protect.
  content_test::write_valid_content(source());
  ASSERT_EQ(build().code, content::exit_ok);
  const auto before = outputs();
  content_test::edit_picture(source(), "velmarin-001-logo.png",
                             [](png_io::IndexedImage& image) { image.pixels[0] = 72; });
  write_text(source() / "palettes/base.pal", "ramp 0 250  0 0 0  63 63 62\n");
  result = build();
  EXPECT_EQ(result.code, content::exit_problems);
  EXPECT_EQ(outputs(), before);
}

TEST_F(ContentCommandTest, FailedWriteLeavesOldOutputsIntact) {
  ASSERT_EQ(build().code, content::exit_ok);
  const auto before = outputs();
  // Swaps only the first character, so line count and lengths stay valid and the build gets past
  // the check to the writing stage.
  write_text(source() / "farewell.txt",
             "W" + content_test::valid_farewell_source().substr(1));  // changes the data source
  content_test::edit_picture(source(), "velmarin-011-finale-lower.png",
                             [](png_io::IndexedImage& image) { image.pixels[0] = 99; });
  // The last output cannot be replaced: a folder stands in its place.
  fs::remove(pictures() / "velmarin.011");
  // Two other changes are waiting when the build meets this folder. A build that replaced files
  // one by one without looking ahead would already have changed the data source by then.
  fs::create_directory(pictures() / "velmarin.011");
  const CommandResult result = build();
  EXPECT_EQ(result.code, content::exit_problems);
  EXPECT_EQ(result.err, (pictures() / "velmarin.011").string() +
                            ": not a regular file, cannot replace it\n"
                            "velmarin-content: nothing written\n");
  auto expected = before;
  // The folder is the test's own doing, so it is the one difference allowed from the earlier
  // snapshot.
  expected[pictures() / "velmarin.011"] = "(folder)";
  EXPECT_TRUE(outputs() == expected);  // no file changed, no temporary left
}

TEST_F(ContentCommandTest, SyncPalettesRewritesOnlyStalePlteAndKeepsPixels) {
  // Entry 87 is the red component of colour 29, which television.pal sets. The picture must use
  // that colour, because check names only differences at used colours.
  content_test::edit_picture(source(), "velmarin-003-television.png",
                             [](png_io::IndexedImage& image) { image.palette[29 * 3] = 77; });
  const fs::path writer_font = source() / "fonts/writer.png";
  png_io::IndexedImage sheet;
  std::string sheet_error;
  ASSERT_TRUE(png_io::read_indexed_png(writer_font, &sheet, &sheet_error));
  // Flipping a bit changes the value whatever it was before, so the sheet is certain to be stale.
  sheet.palette[24 * 3 + 2] ^= 0x10;  // a colour every fixture writer glyph uses
  ASSERT_TRUE(png_io::write_indexed_png(writer_font, sheet, true, &sheet_error));
  png_io::IndexedImage stale;
  std::string error;
  ASSERT_TRUE(
      png_io::read_indexed_png(source() / "pictures/velmarin-003-television.png", &stale, &error));
  // This picture's palette is already right, so its file must come through the sync byte for byte.
  const std::string untouched = read_bytes(source() / "pictures/velmarin-004-channel.png");
  CommandResult result = check();
  EXPECT_EQ(result.code, content::exit_problems);
  EXPECT_NE(result.err.find("PLTE differs from television.pal at used colours 29"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("writer.png: PLTE differs from opening.pal at used colours 24"),
            std::string::npos)
      << result.err;

  result = run({"sync-palettes", "--source", source().string()});
  EXPECT_EQ(result.code, content::exit_ok) << result.err;
  // The exact text shows that these two files and no others were rewritten, the picture before the
  // font sheet.
  EXPECT_EQ(result.out, "velmarin-content: rewrote the palette of " +
                            (source() / "pictures/velmarin-003-television.png").string() +
                            "\nvelmarin-content: rewrote the palette of " + writer_font.string() +
                            "\n");
  EXPECT_EQ(check().code, content::exit_ok);
  png_io::IndexedImage synced;
  ASSERT_TRUE(
      png_io::read_indexed_png(source() / "pictures/velmarin-003-television.png", &synced, &error));
  EXPECT_EQ(synced.pixels, stale.pixels);
  EXPECT_EQ(synced.palette[29 * 3], png_io::dac_to_8bit(4));
  png_io::IndexedImage synced_sheet;
  ASSERT_TRUE(png_io::read_indexed_png(writer_font, &synced_sheet, &error));
  EXPECT_EQ(synced_sheet.pixels, sheet.pixels);
  EXPECT_EQ(read_bytes(source() / "pictures/velmarin-004-channel.png"), untouched);
}

TEST_F(ContentCommandTest, SyncPalettesChangesThePlteAndNothingElse) {
  const fs::path picture = source() / "pictures/velmarin-003-television.png";
  png_io::IndexedImage image;
  std::string error;
  ASSERT_TRUE(png_io::read_indexed_png(picture, &image, &error)) << error;
  // Copied before the palette is spoiled, so it holds what the sync has to restore.
  const png_io::IndexedImage synced_palette = image;
  image.palette[29 * 3] = 77;
  const std::string stale = content_test::png_with_extra_chunks(image, 256);
  write_text(picture, stale);

  const CommandResult result = run({"sync-palettes", "--source", source().string()});
  EXPECT_EQ(result.code, content::exit_ok) << result.err;
  // Each chunk is a pair of type and data. Comparing them in order catches chunks that were
  // dropped, added, moved or altered.
  const auto before = content_test::png_chunks(stale);
  const auto after = content_test::png_chunks(read_bytes(picture));
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].first, before[i].first);
    // Only PLTE may differ from the stale file. The compressed pixel data must match as well, so
    // decoding the picture and encoding it anew wouldn't be good enough.
    const std::string expected =
        before[i].first == "PLTE"
            ? std::string(synced_palette.palette.begin(), synced_palette.palette.end())
            : before[i].second;
    EXPECT_TRUE(after[i].second == expected) << before[i].first;
  }
  EXPECT_EQ(check().code, content::exit_ok);
}

// A broken palette and a broken picture are both reported in one run, and the file that can't be
// read keeps its bytes.
TEST_F(ContentCommandTest, SyncPalettesReportsWhatItCannotRead) {
  write_text(source() / "palettes/finale.pal", "include base.pal\nbogus\n");
  write_text(source() / "pictures/velmarin-002-curtain.png", "garbage");
  const CommandResult result = run({"sync-palettes", "--source", source().string()});
  EXPECT_EQ(result.code, content::exit_problems);
  EXPECT_NE(result.err.find("finale.pal:2: unknown statement 'bogus'"), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("velmarin-002-curtain.png: not a PNG file"), std::string::npos);
  EXPECT_EQ(read_bytes(source() / "pictures/velmarin-002-curtain.png"), "garbage");
}

}  // namespace
