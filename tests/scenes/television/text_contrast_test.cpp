// The typewriter's letters must stay readable on whatever the set's screen shows. The scene itself
// runs here, with the real pictures, its own text and its own pacing; the screen and the palette
// are taken as the viewer sees them at the last retrace of each block, once its letters are all
// typed.
//
// A letter's body is its strokes: what the text changed to a glyph's lightest colour. Its darker
// colours are the shadow the glyph carries down and to its right, which is dark by design; over a
// black sky it is a shade lighter than the picture, yet no part of the letter a viewer reads. So
// the edges judged are those between the strokes and the picture itself, where the picture must
// be calm and dark enough: 3:1 or more in luminance contrast.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content/fonts.h"
#include "content/palettes.h"
#include "content/texts.h"
#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "platform/host/vga_dac.h"
#include "scenes/television/television.h"
#include "scenes/television/television_window.h"
#include "scenes/television/typewriter.h"
#include "system/picture_files.h"
#include "tests/support/machine_test.h"
#include "video/fades.h"

namespace {

constexpr double least_contrast = 3.0;
// A point among the lines reads as punctuation long before it reaches the letters' contrast: a
// faint grey star on black, under 2:1, already does.
constexpr double lone_point_contrast = 1.8;
constexpr double least_block_share = 0.95;

// The channel under a block: 0 the set as drawn (before any command), else the argument of the
// command that began the block. Channels 2-7 show the pictures velmarin.004-.009, any other the
// blank glass.
constexpr int set_as_drawn = 0;
constexpr int first_picture_channel = 2;

// Per channel, the least share of clear edges over all of its blocks.
const std::map<int, double> least_channel_share = {
    {set_as_drawn, 0.99},  // the set's own dark glass
    {1, 0.99},             // the blank screen, colour 29
    {2, 0.99},             // the test card
    {3, 0.99},             // the spheres
    {4, 0.99},             // the world from orbit
    {5, 0.99},             // the plasma
    {6, 0.98},             // the fractal
    {7, 0.99},             // the sunset
};

constexpr int window_x = television_window_x, window_y = television_window_y;
constexpr int window_width = television_window_width, window_rows = television_window_rows;

// The window's pixels and the palette's luminances at one retrace.
struct Frame {
  std::vector<uint8_t> window;  // window_width x window_rows
  std::array<double, 256> luminance{};

  uint8_t at(int x, int y) const { return window[static_cast<size_t>(y) * window_width + x]; }
};

Frame capture(const host::VirtualPc& pc) {
  Frame frame;
  frame.window.resize(static_cast<size_t>(window_width) * window_rows);
  for (int y = 0; y < window_rows; ++y) {
    std::copy_n(pc.screen() + (window_y + y) * screen_width + window_x, window_width,
                frame.window.begin() + static_cast<std::ptrdiff_t>(y) * window_width);
  }
  const auto& dac = pc.dac();
  for (size_t c = 0; c < 256; ++c) {
    frame.luminance[c] = host::dac_relative_luminance(dac[c * 3], dac[c * 3 + 1], dac[c * 3 + 2]);
  }
  return frame;
}

// A glyph's lightest colour in the frame's palette: the colour of its strokes; -1 for the blank.
int lightest_colour(const Glyph& glyph, const Frame& frame) {
  int lightest = -1;
  for (int i = 0; i < glyph.rows * glyph.width; ++i) {
    const uint8_t p = glyph.pixels[i];
    if (p != key_colour && (lightest < 0 || frame.luminance[p] > frame.luminance[lightest])) {
      lightest = p;
    }
  }
  return lightest;
}

// Each drawn glyph's lightest colour in the frame's palette.
std::array<bool, 256> stroke_colours(const Frame& frame) {
  std::array<bool, 256> strokes{};
  for (const Glyph* glyph : television_font.glyphs) {
    const int lightest = lightest_colour(*glyph, frame);
    if (lightest >= 0) {
      strokes[static_cast<size_t>(lightest)] = true;
    }
  }
  return strokes;
}

struct Block {
  int number;
  int channel;       // what the window showed before the block's letters
  uint64_t retrace;  // of the scene, counted from its start: the moment kept
  Frame typed;       // the last retrace before the command that ends the block
};

struct EdgeCount {
  int edges = 0;
  int clear = 0;  // of them with a contrast of 3:1 or more
  double share() const { return edges == 0 ? 1.0 : static_cast<double>(clear) / edges; }
};

class TelevisionTextContrast : public MachineTest {
 protected:
  void SetUp() override {
    for (uint8_t position = television_picture;
         position < first_channel_picture + channel_picture_count; ++position) {
      const char* name = picture_files[position].name;
      std::filesystem::copy_file(std::filesystem::path(VELMARIN_RUNTIME_DIR) / name,
                                 directory / name);
      pictures[position] = load(name, picture_bytes(position));
      std::ifstream file(directory / name, std::ios::binary);
      bytes_[position].assign(std::istreambuf_iterator<char>(file), {});
      ASSERT_EQ(bytes_[position].size(), picture_bytes(position)) << name;
    }
    bios_set_mode(video_mode_graphics);
    fade_state.delay = 1;  // as the run order sets it before the scene
  }

  // The window's picture under the text of a block on `channel`, as the scene's pictures hold it.
  uint8_t under(int channel, int x, int y) const {
    if (channel == set_as_drawn) {
      return byte(television_picture, (window_y + y) * screen_width + window_x + x);
    }
    if (channel >= first_picture_channel &&
        channel < first_picture_channel + channel_picture_count) {
      return byte(first_channel_picture + channel - first_picture_channel, y * window_width + x);
    }
    return key_colour;
  }

  // Runs the scene and keeps each block's window once its last letter is on the screen: at the
  // retraces of the block's closing spaces, the typewriter's cursor stands on the line break
  // before the block's command.
  std::vector<Block> run_scene() {
    std::vector<Block> blocks;
    int channel = set_as_drawn;
    uint16_t block_end = 0xFFFF;  // the cursor of the block's closing line break
    pc.hooks.retrace_started = [&](uint64_t retrace) {
      const uint16_t at = typewriter.cursor;
      if (television_text[at] != typewriter_line_break ||
          television_text[at + 1] != typewriter_channel_command) {
        return;
      }
      if (at != block_end) {
        blocks.push_back({static_cast<int>(blocks.size()) + 1, channel, 0, {}});
        block_end = at;
        channel = television_text[at + 2];
      }
      blocks.back().retrace = retrace;
      blocks.back().typed = capture(pc);
    };
    EXPECT_EQ(exit_code_of(television_run), -1) << "the scene returns at the end of its text";
    pc.hooks.retrace_started = nullptr;
    return blocks;
  }

  // Every edge between a stroke and a pixel of the picture beside it (up, down, left, right),
  // and how many of them reach `least`: for the strokes of `strokes`, or of every glyph.
  EdgeCount count_edges(const Block& block, const std::array<bool, 256>* strokes = nullptr,
                        double least = least_contrast) const {
    const Frame& frame = block.typed;
    const std::array<bool, 256> all_strokes = stroke_colours(frame);
    const std::array<bool, 256>& judged = strokes != nullptr ? *strokes : all_strokes;
    std::vector<bool> body(frame.window.size(), false);
    for (int y = 0; y < window_rows; ++y) {
      for (int x = 0; x < window_width; ++x) {
        const uint8_t now = frame.at(x, y);
        body[static_cast<size_t>(y) * window_width + x] =
            judged[now] && now != under(block.channel, x, y);
      }
    }
    EdgeCount count;
    constexpr std::array<std::array<int, 2>, 4> beside = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (int y = 0; y < window_rows; ++y) {
      for (int x = 0; x < window_width; ++x) {
        if (!body[static_cast<size_t>(y) * window_width + x]) {
          continue;
        }
        for (const auto& [dx, dy] : beside) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || nx >= window_width || ny < 0 || ny >= window_rows ||
              frame.at(nx, ny) != under(block.channel, nx, ny)) {
            continue;  // a stroke or the letter's own shadow
          }
          const double a = frame.luminance[frame.at(x, y)], b = frame.luminance[frame.at(nx, ny)];
          ++count.edges;
          count.clear += (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= least;
        }
      }
    }
    return count;
  }

  // The smallest rectangle of the window holding every pixel the block's letters changed.
  struct Extent {
    int left = window_width, top = window_rows, right = -1, bottom = -1;
  };
  Extent typed_extent(const Block& block) const {
    Extent e;
    for (int y = 0; y < window_rows; ++y) {
      for (int x = 0; x < window_width; ++x) {
        if (block.typed.at(x, y) != under(block.channel, x, y)) {
          e = {std::min(e.left, x), std::min(e.top, y), std::max(e.right, x),
               std::max(e.bottom, y)};
        }
      }
    }
    return e;
  }

  // Points of the picture that stand out from all eight pixels around them by lone_point_contrast
  // or more, among a block's lines: each line's rows and the empty row below it, from a cell before
  // its first letter to a cell after its last.
  int lone_points(const Block& block, std::string* first) const {
    const Frame& frame = block.typed;
    const auto changed = [&](int x, int y) { return frame.at(x, y) != under(block.channel, x, y); };
    const auto light = [&](int x, int y) { return frame.luminance[under(block.channel, x, y)]; };
    int points = 0;
    for (int top = 0; top < window_rows;) {
      int left = window_width, right = -1, bottom = top;
      for (; bottom < window_rows; ++bottom) {
        int row_left = window_width, row_right = -1;
        for (int x = 0; x < window_width; ++x) {
          if (changed(x, bottom)) {
            row_left = std::min(row_left, x);
            row_right = x;
          }
        }
        if (row_right < 0) {
          break;
        }
        left = std::min(left, row_left);
        right = std::max(right, row_right);
      }
      if (right < 0) {
        ++top;
        continue;
      }
      const int cell = typewriter_character_advance;
      for (int y = std::max(top, 1); y <= std::min(bottom, window_rows - 2); ++y) {
        for (int x = std::max(left - cell, 1); x <= std::min(right + cell, window_width - 2); ++x) {
          if (changed(x, y)) {
            continue;
          }
          bool lone = true;
          for (int dy = -1; dy <= 1 && lone; ++dy) {
            for (int dx = -1; dx <= 1 && lone; ++dx) {
              lone = (dx == 0 && dy == 0) ||
                     (light(x, y) + 0.05) / (light(x + dx, y + dy) + 0.05) >= lone_point_contrast;
            }
          }
          if (lone && points++ == 0) {
            *first = "(" + std::to_string(window_x + x) + ", " + std::to_string(window_y + y) + ")";
          }
        }
      }
      top = bottom + 1;
    }
    return points;
  }

 private:
  uint8_t byte(int position, int index) const {
    return static_cast<uint8_t>(bytes_[position][static_cast<size_t>(index)]);
  }

  std::array<std::string, picture_count> bytes_;
};

TEST_F(TelevisionTextContrast, EveryBlockReadsOnItsChannel) {
  const std::vector<Block> blocks = run_scene();
  ASSERT_EQ(blocks.size(), 13u) << "blocks seen ending in the scene";

  std::map<int, EdgeCount> per_channel;
  for (const Block& block : blocks) {
    const EdgeCount count = count_edges(block);
    EXPECT_GT(count.edges, 0) << "block " << block.number << " shows no letters";
    EdgeCount& channel = per_channel[block.channel];
    channel.edges += count.edges;
    channel.clear += count.clear;
    std::printf(
        "block %2d on channel %d (retrace %llu of the scene): %4d of %4d stroke edges at 3:1 or "
        "more (%.1f%%)\n",
        block.number, block.channel, static_cast<unsigned long long>(block.retrace), count.clear,
        count.edges, 100.0 * count.share());
    EXPECT_GE(count.share(), least_block_share)
        << "block " << block.number << " on channel " << block.channel << ": " << count.clear
        << " of " << count.edges << " stroke edges reach 3:1";
  }
  for (const auto& [channel, least] : least_channel_share) {
    ASSERT_TRUE(per_channel.count(channel)) << "no block on channel " << channel;
    const EdgeCount& count = per_channel[channel];
    std::printf("channel %d: %.1f%%\n", channel, 100.0 * count.share());
    EXPECT_GE(count.share(), least) << "channel " << channel << ": " << count.clear << " of "
                                    << count.edges << " stroke edges reach 3:1";
  }
}

// The shadow a glyph carries falls down and to its right, so a letter's top and left edges stand
// on the picture alone, and a pale sea or cloud that still measures 3:1 there already blurs them
// for the eye. Judged letter by letter, so that a word over such a patch cannot hide among the
// hundreds of clear edges of its block: every typed letter keeps nine in ten of its top and left
// edges at 4.5:1 or more.
TEST_F(TelevisionTextContrast, EveryLetterKeepsItsUnshadowedEdges) {
  // Typing starts 5 columns and 2 rows inside the window, one cell per character.
  constexpr int first_column = 5, first_row = 2;
  constexpr double least_letter_share = 0.9;
  constexpr double least_unshadowed_contrast = 4.5;
  const std::vector<Block> blocks = run_scene();
  ASSERT_EQ(blocks.size(), 13u) << "blocks seen ending in the scene";
  int letters_judged = 0;
  for (const Block& block : blocks) {
    const Frame& frame = block.typed;
    const std::array<bool, 256> strokes = stroke_colours(frame);
    std::map<std::pair<int, int>, EdgeCount> cells;  // (line, column) of the typed character
    for (int y = first_row; y < window_rows; ++y) {
      for (int x = first_column; x < window_width; ++x) {
        const uint8_t now = frame.at(x, y);
        if (!strokes[now] || now == under(block.channel, x, y)) {
          continue;
        }
        constexpr std::array<std::array<int, 2>, 2> unshadowed = {{{-1, 0}, {0, -1}}};
        for (const auto& [dx, dy] : unshadowed) {
          const int nx = x + dx, ny = y + dy;
          if (frame.at(nx, ny) != under(block.channel, nx, ny)) {
            continue;  // another stroke of the letter
          }
          const double a = frame.luminance[now], b = frame.luminance[frame.at(nx, ny)];
          EdgeCount& cell = cells[{(y - first_row) / typewriter_line_advance,
                                   (x - first_column) / typewriter_character_advance}];
          ++cell.edges;
          cell.clear +=
              (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= least_unshadowed_contrast;
        }
      }
    }
    for (const auto& [cell, count] : cells) {
      ++letters_judged;
      EXPECT_GE(count.share(), least_letter_share)
          << "block " << block.number << " on channel " << block.channel << ": the letter at line "
          << cell.first + 1 << ", column " << cell.second + 1 << " keeps " << count.clear << " of "
          << count.edges << " top and left edges at 4.5:1";
    }
  }
  EXPECT_GT(letters_judged, 0) << "no letter judged";
}

// A lone bright point between two words reads as a full stop, beside one as an apostrophe: the
// pictures keep their stars and glints away from the lines.
TEST_F(TelevisionTextContrast, NoLonePointAmongTheLines) {
  const std::vector<Block> blocks = run_scene();
  ASSERT_EQ(blocks.size(), 13u) << "blocks seen ending in the scene";
  for (const Block& block : blocks) {
    std::string first;
    EXPECT_EQ(lone_points(block, &first), 0) << "block " << block.number << " on channel "
                                             << block.channel << ", the first at " << first;
  }
}

// The test card fills the screen, and round its notice it shows only its dark ground and the
// lattice over it (and the black of its castellations): nothing of the circle, its bars or its name
// plate stands under the notice's lines or within two pixels of them, and the lattice that does
// stays 4.5:1 below the letters and the blue digits alike, so that no line of the card reads as
// struck through a letter. The black of the glass's rounded corners is the tube's, not the card's.
TEST_F(TelevisionTextContrast, TheTestCardCarriesItsNoticeOnItsDarkGround) {
  constexpr int test_card = 2;
  constexpr int clearance = 2;
  constexpr uint8_t glass_corner = 0;
  constexpr size_t ground_lattice_and_black = 3;  // the castellations' black beside them
  constexpr double lattice_contrast = 4.5;
  const std::vector<Block> blocks = run_scene();
  const auto on_card = std::find_if(blocks.begin(), blocks.end(),
                                    [](const Block& b) { return b.channel == test_card; });
  ASSERT_NE(on_card, blocks.end()) << "no block on the test card";
  const Extent text = typed_extent(*on_card);
  ASSERT_GE(text.right, 0) << "the test card's block shows no letters";
  std::map<uint8_t, std::string> shown;  // each colour of the card there, and where it is first
  for (int y = std::max(0, text.top - clearance);
       y <= std::min(window_rows - 1, text.bottom + clearance); ++y) {
    for (int x = std::max(0, text.left - clearance);
         x <= std::min(window_width - 1, text.right + clearance); ++x) {
      const uint8_t card = under(test_card, x, y);
      if (card != glass_corner && !shown.count(card)) {
        shown[card] =
            "(" + std::to_string(window_x + x) + ", " + std::to_string(window_y + y) + ")";
      }
    }
  }
  EXPECT_LE(shown.size(), ground_lattice_and_black)
      << "colours of the card round the notice's lines (rows " << window_y + text.top << "-"
      << window_y + text.bottom << "), more than its ground, lattice and black: colour "
      << int(shown.rbegin()->first) << " first at " << shown.rbegin()->second;
  const Frame& frame = on_card->typed;
  const int digits = lightest_colour(*television_font.glyphs['5'], frame);
  const int letters = lightest_colour(*television_font.glyphs['A'], frame);
  ASSERT_GE(digits, 0);
  ASSERT_GE(letters, 0);
  for (const auto& [colour, first] : shown) {
    for (const int stroke : {digits, letters}) {
      const double a = frame.luminance[static_cast<size_t>(stroke)];
      const double b = frame.luminance[colour];
      EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), lattice_contrast)
          << "the card's colour " << int(colour) << " first at " << first
          << " against the strokes' colour " << stroke;
    }
  }
}

// The digits name the channels, in the blue the font keeps for digits and signs, darker than its
// white: on every block that types one of them, nine in ten of their stroke edges reach 4.5:1
// against the picture, so that a "5" or a "6" stands out of its line rather than sinking into a
// blue or a red behind it.
TEST_F(TelevisionTextContrast, TheChannelNumbersStandOut) {
  constexpr double strong_contrast = 4.5;
  constexpr double least_strong_share = 0.9;
  const std::vector<Block> blocks = run_scene();
  ASSERT_EQ(blocks.size(), 13u) << "blocks seen ending in the scene";
  int blocks_with_digits = 0;
  for (const Block& block : blocks) {
    const int blue = lightest_colour(*television_font.glyphs['5'], block.typed);
    ASSERT_GE(blue, 0) << "the font draws no 5";
    std::array<bool, 256> digit_strokes{};
    digit_strokes[static_cast<size_t>(blue)] = true;
    const EdgeCount count = count_edges(block, &digit_strokes, strong_contrast);
    if (count.edges == 0) {
      continue;
    }
    ++blocks_with_digits;
    std::printf(
        "block %2d on channel %d: %3d of %3d edges of its digits and signs at 4.5:1 (%.1f%%)\n",
        block.number, block.channel, count.clear, count.edges, 100.0 * count.share());
    EXPECT_GE(count.share(), least_strong_share)
        << "block " << block.number << " on channel " << block.channel << ": " << count.clear
        << " of " << count.edges << " stroke edges of its digits and signs reach 4.5:1";
  }
  EXPECT_GE(blocks_with_digits, 6) << "blocks that type digits or signs";
}

}  // namespace
