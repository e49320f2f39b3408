// The chapters of a run: how states and writer pages become chapters, and the real run's, each
// opening on a picture the recorder shows at that retrace.
#include "programs/frontend/chapters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "pc/pc_layout.h"
#include "programs/frontend/moment_time.h"
#include "programs/frontend/run_map.h"
#include "programs/frontend/run_moments.h"
#include "tests/support/program_run.h"

namespace frontend {
namespace {

std::vector<std::string> titles(const std::vector<Chapter>& chapters) {
  std::vector<std::string> all;
  for (const Chapter& chapter : chapters)
    all.push_back(chapter.title);
  return all;
}

TEST(Chapters, StatesAndPagesBecomeChaptersAtTheirFirstPictures) {
  const std::vector<StateEntry> states = {
      {0, "loading"},         {0, "stage-a"},      {100, "stage-b"},
      {900, "curtain-erase"}, {950, "television"}, {1200, "television-fade"},
      {1300, "writer"},       {1400, "slide-in"},  {1400, "ball-scroller"},
      {1800, "final-fade"},   {1900, "quit"}};
  RunFacts facts;
  facts.first_pictures = {0, 3, 100, 900, 980, 1200, 1301, 1400, 1400, 1800, 1900};
  facts.writer_pages = {200, 400};
  facts.scroller_resumes = {300};
  std::vector<Chapter> chapters = make_chapters(states, facts);
  EXPECT_EQ(titles(chapters),
            (std::vector<std::string>{"The logo", "The scroller", "Writer: page 1",
                                      "The scroller, after page 1", "Writer: page 2", "The curtain",
                                      "The television", "Writer: page 3", "The ball scroller"}));
  std::vector<uint64_t> frames;
  for (const Chapter& chapter : chapters)
    frames.push_back(chapter.frame);
  EXPECT_EQ(frames, (std::vector<uint64_t>{3, 100, 200, 300, 400, 900, 980, 1301, 1400}));
}

// The keyboard line's openings: every retrace for the scroller, every third for the writer, none
// through a pause or a wipe.
TEST(Chapters, TheWritersPagesAreWhereTheLineOpensEveryThirdRetraceInsteadOfEvery) {
  struct Case {
    std::vector<uint64_t> openings;
    std::vector<uint64_t> pages;
    std::vector<uint64_t> resumes;
  };
  const Case cases[] = {
      {{10, 11, 12, 15, 18, 21}, {14}, {}},                // scroller, then a page
      {{10, 11, 12, 15, 18, 200, 201, 202}, {14}, {201}},  // and the scroller again
      {{10, 11, 14, 17, 300, 301, 302, 305, 308}, {13, 304}, {301}},
      {{10, 13, 16, 19}, {}, {}},  // typing from the start: no scroller before it
      {{10, 11, 12, 13}, {}, {}},  // the scroller alone
      {{10, 200, 201}, {}, {}},    // a long gap before any page is none
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.openings));
    WriterPageFinder finder;
    for (uint64_t frame : c.openings)
      finder.line_opened(frame);
    EXPECT_EQ(finder.pages(), c.pages);
    EXPECT_EQ(finder.resumes(), c.resumes);
  }
}

// Retrace `frame` of the recorder's plain run as its raw dump holds it.
struct RawFrame {
  std::vector<uint8_t> bytes;
  bool shows_a_picture() const {
    for (size_t i = 0; i < screen_bytes; ++i) {
      const uint8_t* colour = &bytes[screen_bytes + bytes[i] * 3u];
      if (colour[0] != 0 || colour[1] != 0 || colour[2] != 0)
        return true;
    }
    return false;
  }
};

TEST(Chapters, TheRunsChaptersOpenOnTheirFirstPicturesWithTheWritersPagesAmongThem) {
  std::optional<PlainRun> run = map_plain_run(VELMARIN_RUNTIME_DIR);
  ASSERT_TRUE(run);
  EXPECT_EQ(titles(run->chapters),
            (std::vector<std::string>{
                "The logo", "The scroller", "Writer: page 1", "The scroller, after page 1",
                "Writer: page 2", "The scroller, after page 2", "Writer: page 3", "The curtain",
                "The television", "Writer: page 4", "The slide-in", "The ball scroller"}));
  // The pages lie within stage B, in order.
  uint64_t stage_b = *run->frame_of("stage-b");
  uint64_t curtain = *run->frame_of("curtain-erase");
  for (const Chapter& chapter : run->chapters) {
    if (chapter.title.starts_with("Writer: page") && chapter.title != "Writer: page 4") {
      EXPECT_GT(chapter.frame, stage_b);
      EXPECT_LT(chapter.frame, curtain);
    }
  }
  // Each opens on a picture, and one retrace earlier the logo's and the television's are black.
  std::string list;
  for (const Chapter& chapter : run->chapters)
    list += std::to_string(chapter.frame - 2) + "-" + std::to_string(chapter.frame + 1) + ",";
  list.pop_back();
  program_run::TemporaryFolder scratch;
  program_run::ProgramResult result =
      program_run::run_program({VELMARIN_RECORD_PATH, "--dir", VELMARIN_RUNTIME_DIR, "--dump",
                                scratch.path().string(), "--frames", list, "--format", "raw"},
                               scratch.path());
  ASSERT_EQ(result.exit_code, 0) << result.err;
  auto raw = [&](uint64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.raw", static_cast<unsigned long long>(frame));
    std::string bytes = program_run::read_file(scratch.path() / name);
    return RawFrame{std::vector<uint8_t>(bytes.begin(), bytes.end())};
  };
  for (const Chapter& chapter : run->chapters) {
    SCOPED_TRACE(chapter.title + " at " + std::to_string(chapter.frame));
    RawFrame opening = raw(chapter.frame);
    ASSERT_EQ(opening.bytes.size(), screen_bytes + dac_values);
    EXPECT_TRUE(opening.shows_a_picture());
    if (chapter.title == "The logo" || chapter.title == "The television" ||
        chapter.title == "Writer: page 4") {
      EXPECT_FALSE(raw(chapter.frame - 1).shows_a_picture());
    }
    // A page's first letter shows at its retrace and stands through the writer's second wait.
    if (chapter.title.starts_with("Writer: page")) {
      EXPECT_EQ(opening.bytes, raw(chapter.frame + 1).bytes);
    }
  }
}

// docs/window.md and the README list the chapters of this tree's run: held to the run itself.
TEST(Chapters, TheDocsListTheRunsChapters) {
  std::optional<PlainRun> run = map_plain_run(VELMARIN_RUNTIME_DIR);
  ASSERT_TRUE(run);
  std::string rows = "| Chapter | Opens at |\n|---|---|\n";
  for (const Chapter& chapter : run->chapters) {
    rows += "| " + chapter.title + " | " + time_text(chapter.frame) + " (retrace " +
            std::to_string(chapter.frame) + ") |\n";
  }
  std::ifstream file(std::string(VELMARIN_SOURCE_DIR) + "/docs/window.md");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find(rows + "\n"), std::string::npos) << "docs/window.md should list:\n"
                                                             << rows;
  // The README names them in a sentence, in order (its lines wrapped anywhere).
  std::string names;
  for (const Chapter& chapter : run->chapters)
    names += (names.empty() ? "" : ", ") + chapter.title;
  std::ifstream readme(std::string(VELMARIN_SOURCE_DIR) + "/README.md");
  std::string flat;
  for (std::string line; std::getline(readme, line);)
    flat += line + " ";
  EXPECT_NE(flat.find(": " + names + "."), std::string::npos) << "README.md should name: " << names;
}

}  // namespace
}  // namespace frontend
