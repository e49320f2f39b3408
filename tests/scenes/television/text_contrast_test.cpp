// The typewriter's letters must stay readable on whatever the set's screen shows: recorded with
// velmarin-record at the end of every block, at least 90% of the edges between a letter's strokes
// and what stands next to them on the screen reach a luminance contrast of 3:1.
//
// A letter's strokes are the pixels of its glyph's lightest colour (in the frame's palette); its
// other colours are its shadow, and count with the picture as what the strokes stand out from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/fonts.h"
#include "content/texts.h"
#include "frame/pc_layout.h"
#include "scenes/television/typewriter.h"
#include "tests/support/program_run.h"

namespace {

using program_run::read_file;
using program_run::split_lines;
using program_run::TemporaryFolder;

constexpr int fade_in_frames = 100;
constexpr int picture_pause = 50;
constexpr double least_contrast = 3.0;
constexpr double least_share = 0.9;

struct TypedLetter {
  uint8_t code;
  int x, y;
};

// One block of the text as the viewer sees it once its last letter is typed, during its closing
// pause: the letters and the channel under them (0: the set as drawn, before any command).
struct Block {
  int number;
  int channel_under;
  std::vector<TypedLetter> letters;
  long frames_after_start;  // from the scene's first frame to a frame with every letter shown
};

std::vector<Block> television_blocks() {
  std::vector<Block> blocks;
  Block block{1, 0, {}, 0};
  int x = typewriter_start.x, y = typewriter_start.y;
  long frames = fade_in_frames;
  long last_letter_done = 0;
  for (unsigned i = 0; television_text[i] != 0; ++i) {
    const uint8_t c = television_text[i];
    if (c == typewriter_line_break) {
      x = typewriter_start.x;
      y += typewriter_line_advance;
    } else if (c == typewriter_channel_command) {
      const uint8_t channel = television_text[++i];
      block.frames_after_start = last_letter_done + 1;
      blocks.push_back(block);
      if (channel >= 2 && channel <= 7) {
        frames += picture_pause;
      }
      block = Block{block.number + 1, channel >= 2 && channel <= 7 ? channel : 1, {}, 0};
      x = typewriter_start.x;
      y = typewriter_start.y;
    } else {
      frames += typewriter_character_frames;
      if (c != ' ') {
        block.letters.push_back({c, x, y});
        last_letter_done = frames;
      }
      x += typewriter_character_advance;
    }
  }
  return blocks;
}

double channel_linear(uint8_t dac) {
  const double c = ((dac * 255 + 31) / 63) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Frame {
  std::vector<uint8_t> screen;
  std::array<double, 256> luminance{};

  uint8_t at(int x, int y) const { return screen[static_cast<size_t>(y * screen_width + x)]; }
  double contrast(uint8_t a, uint8_t b) const {
    const double la = luminance[a], lb = luminance[b];
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }
};

Frame read_raw_frame(const std::filesystem::path& file) {
  const std::string bytes = read_file(file);
  EXPECT_EQ(bytes.size(), size_t{screen_bytes} + dac_values) << file;
  Frame frame;
  frame.screen.assign(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), screen_bytes));
  frame.screen.resize(screen_bytes);
  for (int colour = 0; colour < 256 && bytes.size() >= size_t{screen_bytes} + dac_values;
       ++colour) {
    const auto dac = [&](int channel) {
      return static_cast<uint8_t>(bytes[screen_bytes + colour * 3 + channel]);
    };
    frame.luminance[colour] = 0.2126 * channel_linear(dac(0)) + 0.7152 * channel_linear(dac(1)) +
                              0.0722 * channel_linear(dac(2));
  }
  return frame;
}

struct EdgeCount {
  int edges = 0;
  int clear = 0;  // of them with a contrast of 3:1 or more
  double share() const { return edges == 0 ? 1.0 : static_cast<double>(clear) / edges; }
};

// The glyph's lightest colour in this frame: its strokes.
uint8_t stroke_colour(const Glyph& glyph, const Frame& frame) {
  int best = -1;
  for (int i = 0; i < glyph.rows * glyph.width; ++i) {
    const uint8_t p = glyph.pixels[i];
    if (p != key_colour && (best < 0 || frame.luminance[p] > frame.luminance[best])) {
      best = p;
    }
  }
  return static_cast<uint8_t>(best);
}

// Counts the edges of every stroke pixel of the block's letters with the pixels beside it (up,
// down, left, right) that are not strokes themselves. Reports letters the frame does not show
// as typed, which would mean this model of the typewriter is wrong.
EdgeCount count_edges(const Block& block, const Frame& frame) {
  std::vector<bool> stroke(screen_bytes, false);
  for (const TypedLetter& letter : block.letters) {
    const Glyph& glyph = *television_font.glyphs[letter.code];
    const uint8_t ink = stroke_colour(glyph, frame);
    for (int gy = 0; gy < glyph.rows; ++gy) {
      for (int gx = 0; gx < glyph.width; ++gx) {
        const uint8_t p = glyph.pixels[gy * glyph.width + gx];
        if (p == key_colour) {
          continue;
        }
        EXPECT_EQ(frame.at(letter.x + gx, letter.y + gy), p)
            << "block " << block.number << ": '" << static_cast<char>(letter.code) << "' at ("
            << letter.x << ", " << letter.y << ") is not on the screen as typed";
        if (p == ink) {
          stroke[static_cast<size_t>((letter.y + gy) * screen_width + letter.x + gx)] = true;
        }
      }
    }
  }
  EdgeCount count;
  constexpr std::array<std::array<int, 2>, 4> beside = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (!stroke[static_cast<size_t>(y * screen_width + x)]) {
        continue;
      }
      for (const auto& [dx, dy] : beside) {
        const int nx = x + dx, ny = y + dy;
        if (stroke[static_cast<size_t>(ny * screen_width + nx)]) {
          continue;
        }
        ++count.edges;
        count.clear += frame.contrast(frame.at(x, y), frame.at(nx, ny)) >= least_contrast;
      }
    }
  }
  return count;
}

long television_start(const std::filesystem::path& trace_file) {
  for (const std::string& line : split_lines(read_file(trace_file))) {
    std::istringstream fields(line);
    long frame = 0;
    std::string state;
    fields >> frame >> state;
    if (state == "television") {
      return frame;
    }
  }
  ADD_FAILURE() << "the trace has no television state";
  return -1;
}

program_run::ProgramResult record(const std::vector<std::string>& options) {
  std::vector<std::string> argv = {VELMARIN_RECORD_PATH, "--dir", VELMARIN_RUNTIME_DIR};
  argv.insert(argv.end(), options.begin(), options.end());
  return program_run::run_program(argv, VELMARIN_RUNTIME_DIR);
}

TEST(TelevisionTextContrast, EveryBlockReadsOnItsChannel) {
  TemporaryFolder folder;
  const std::filesystem::path trace = folder.path() / "trace.txt";
  const auto traced = record({"--trace", trace.string()});
  ASSERT_NE(traced.exit_code, 2) << traced.err;
  const long start = television_start(trace);
  ASSERT_GE(start, 0);

  const std::vector<Block> blocks = television_blocks();
  ASSERT_FALSE(blocks.empty());
  std::string frames;
  for (const Block& block : blocks) {
    frames += (frames.empty() ? "" : ",") + std::to_string(start + block.frames_after_start);
  }
  const auto dumped =
      record({"--dump", folder.path().string(), "--frames", frames, "--format", "raw"});
  ASSERT_NE(dumped.exit_code, 2) << dumped.err;

  std::map<int, EdgeCount> per_channel;
  for (const Block& block : blocks) {
    if (block.letters.empty()) {
      continue;
    }
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06ld.raw", start + block.frames_after_start);
    const Frame frame = read_raw_frame(folder.path() / name);
    const EdgeCount count = count_edges(block, frame);
    EdgeCount& channel = per_channel[block.channel_under];
    channel.edges += count.edges;
    channel.clear += count.clear;
    std::printf(
        "block %2d on channel %d (frame %ld): %4d of %4d stroke edges at 3:1 or more "
        "(%.1f%%)\n",
        block.number, block.channel_under, start + block.frames_after_start, count.clear,
        count.edges, 100.0 * count.share());
    EXPECT_GE(count.share(), least_share)
        << "block " << block.number << " on channel " << block.channel_under << ": " << count.clear
        << " of " << count.edges << " stroke edges reach 3:1";
  }
  for (const auto& [channel, count] : per_channel) {
    std::printf("channel %d: %.1f%%\n", channel, 100.0 * count.share());
  }
}

}  // namespace
