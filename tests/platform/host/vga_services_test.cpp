// The VGA of the virtual PC: the palette DAC's write sequence, the BIOS mode set, the frame
// buffer's bounds and the retrace bit that paces virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "pc/pc_layout.h"
#include "platform/host/real_clock.h"
#include "platform/host/vga_timing.h"
#include "tests/support/machine_test.h"

namespace {

using VgaTest = MachineTest;

std::vector<uint8_t> colour(const host::VirtualPc& pc, int index) {
  return {pc.dac()[index * 3], pc.dac()[index * 3 + 1], pc.dac()[index * 3 + 2]};
}

TEST_F(VgaTest, DacKeepsSixBitsAndWrapsAfterColour255) {
  port_out(dac_write_index_port, 254);
  for (uint8_t value : {0x3F, 0x40, 0xFF, 1, 2, 3, 4, 5, 6})
    port_out(dac_data_port, value);
  EXPECT_EQ(colour(pc, 254), (std::vector<uint8_t>{63, 0, 63}));
  EXPECT_EQ(colour(pc, 255), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(colour(pc, 0), (std::vector<uint8_t>{4, 5, 6}));
  EXPECT_EQ(port_in(dac_write_index_port), 1);
}

TEST_F(VgaTest, NewIndexRestartsAtRed) {
  port_out(dac_write_index_port, 10);
  port_out(dac_data_port, 11);
  port_out(dac_data_port, 12);
  port_out(dac_write_index_port, 20);
  for (uint8_t value : {21, 22, 23})
    port_out(dac_data_port, value);
  EXPECT_EQ(colour(pc, 10), (std::vector<uint8_t>{11, 12, 0}));
  EXPECT_EQ(colour(pc, 20), (std::vector<uint8_t>{21, 22, 23}));
}

TEST_F(VgaTest, ModeSetClearsScreenAndPalette) {
  std::vector<uint8_t> modes;
  pc.hooks.mode_set = [&](uint8_t mode) { modes.push_back(mode); };
  screen_fill(0, screen_bytes, 9);
  port_out(dac_write_index_port, 7);
  port_out(dac_data_port, 30);
  port_out(dac_data_port, 31);  // half a colour written: the mode set restarts the sequence

  EXPECT_EQ(pc.video_mode(), video_mode_text);
  bios_set_mode(video_mode_graphics);
  EXPECT_EQ(pc.video_mode(), video_mode_graphics);
  for (uint32_t i = 0; i < screen_bytes; ++i)
    ASSERT_EQ(pc.screen()[i], 0) << i;
  for (uint8_t value : pc.dac())
    ASSERT_EQ(value, 0);
  port_out(dac_data_port, 40);
  EXPECT_EQ(colour(pc, 0), (std::vector<uint8_t>{40, 0, 0}));

  bios_set_mode(video_mode_text);
  EXPECT_EQ(pc.video_mode(), video_mode_text);
  EXPECT_EQ(modes, (std::vector<uint8_t>{video_mode_graphics, video_mode_text}));
  EXPECT_DEATH(bios_set_mode(0x12), "only modes 13h and 03h");
}

TEST_F(VgaTest, ScreenAccessesReachTheLastVisibleByte) {
  screen_fill(63990, 10, 4);
  screen_write(63999, 5);
  const uint8_t row[3] = {7, 8, 9};
  screen_copy_near(0, row, 3);
  EXPECT_EQ(screen_read(63990), 4);
  EXPECT_EQ(screen_read(63999), 5);
  EXPECT_EQ(screen_read(2), 9);
  uint8_t last[3] = {};
  screen_copy_to_near(63997, last, 3);
  EXPECT_EQ(last[0], 4);
  EXPECT_EQ(last[2], 5);
}

TEST_F(VgaTest, ScreenCopyFarReadsAnAllocatedBlock) {
  write_pattern_file("velmarin.001", 20);
  dos_resize_program(program_paragraphs);
  uint16_t block = 0, handle = 0, got = 0;
  ASSERT_TRUE(dos_allocate(2, &block));
  ASSERT_TRUE(dos_open("velmarin.001", &handle));
  ASSERT_TRUE(dos_read(handle, block, 20, &got));
  screen_copy_far(screen_width, block, 4, 16);
  EXPECT_EQ(pc.screen()[screen_width], pattern_byte(4, 0));
  EXPECT_EQ(pc.screen()[335], pattern_byte(19, 0));
  EXPECT_DEATH(screen_copy_far(0, block, 20, 13), "screen_copy_far: 13 bytes at .* not inside");
}

TEST_F(VgaTest, ScreenAccessesPastTheVisibleBytesAbort) {
  const uint8_t bytes[4] = {};
  EXPECT_DEATH(screen_read(screen_bytes), "screen_read: 1 bytes at A000:FA00 run past");
  EXPECT_DEATH(screen_write(65535, 1), "screen_write: .* run past the 64000 visible bytes");
  EXPECT_DEATH(screen_fill(63990, 11, 1), "screen_fill: 11 bytes at A000:F9F6 run past");
  EXPECT_DEATH(screen_copy_near(63997, bytes, 4), "screen_copy_near: .* run past");
  EXPECT_DEATH(screen_copy_far(63999, 0x2800, 0, 2), "screen_copy_far: .* run past");
  uint8_t into[4] = {};
  EXPECT_DEATH(screen_copy_to_near(63997, into, 4), "screen_copy_to_near: .* run past");
  // A rectangle is checked row by row: here only its second row runs past.
  bool every_colour[256];
  std::fill(std::begin(every_colour), std::end(every_colour), true);
  const uint8_t glyph[30] = {};
  EXPECT_DEATH(screen_rows_where_replaceable(198 * 320 + 310, glyph, 15, 2, 15, every_colour),
               "screen_rows_where_replaceable: 15 bytes at A000:F9F6 run past");
}

// Rows of a glyph over a screen of known colours: a byte goes where the table marks the colour
// it replaces, the source steps by its own stride and the screen by 320.
TEST_F(VgaTest, RowsWhereReplaceableTestTheScreensOwnBytes) {
  bool replaceable[256] = {};
  replaceable[7] = replaceable[200] = true;
  const uint8_t screen_row[5] = {7, 8, 200, 7, 9};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 5; ++column)
      screen_write(static_cast<uint16_t>((10 + row) * 320 + 300 + column), screen_row[column]);
  }
  // Two rows of four from a source six wide: columns 4 and 5 of each source row are never read.
  const uint8_t source[12] = {1, 2, 3, 4, 98, 99, 5, 6, 7, 8, 98, 99};
  screen_rows_where_replaceable(10 * 320 + 300, source, 4, 2, 6, replaceable);
  const std::vector<uint8_t> wanted[2] = {{1, 8, 3, 4, 9}, {5, 8, 7, 8, 9}};
  for (int row = 0; row < 2; ++row) {
    std::vector<uint8_t> shown;
    for (int column = 0; column < 5; ++column)
      shown.push_back(screen_read(static_cast<uint16_t>((10 + row) * 320 + 300 + column)));
    EXPECT_EQ(shown, wanted[row]) << "row " << row;
  }
}

// Each colour as index, red, green, blue, in the direction asked, the index wrapping at either
// end; the channels come from the table at the colour's own place.
TEST_F(VgaTest, DacWriteColoursIsOneColourAtATime) {
  uint8_t channels[768];
  for (int i = 0; i < 768; ++i)
    channels[i] = static_cast<uint8_t>(i % 61);
  struct Case {
    uint8_t first;
    uint16_t count;
    bool downwards;
    std::vector<int> indices;
  };
  const Case cases[] = {
      {254, 3, false, {254, 255, 0}},
      {1, 3, true, {1, 0, 255}},
      {40, 0, false, {}},
  };
  for (const Case& c : cases) {
    auto& writes = record_port_writes();
    writes.clear();
    dac_write_colours(channels, c.first, c.count, c.downwards);
    std::vector<std::pair<uint16_t, uint8_t>> wanted;
    for (int index : c.indices) {
      wanted.push_back({dac_write_index_port, static_cast<uint8_t>(index)});
      for (int channel = 0; channel < 3; ++channel)
        wanted.push_back({dac_data_port, channels[3 * index + channel]});
    }
    EXPECT_EQ(writes, wanted) << "from " << int(c.first);
  }
}

// The demo's retrace wait: leave a retrace under way, then wait for bit 3 to come on.
void wait_retrace_on(host::VirtualPc& pc) {
  host::install_machine(&pc);
  while (port_in(input_status_port) & retrace_bit) {
  }
  while (!(port_in(input_status_port) & retrace_bit)) {
  }
}

TEST_F(VgaTest, EachRetraceWaitCostsExactlyOneRetrace) {
  std::vector<uint64_t> started;
  pc.hooks.retrace_started = [&](uint64_t frame) {
    started.push_back(frame);
    EXPECT_EQ(pc.now(), frame * host::dots_per_frame) << "the hook runs at the retrace's start";
  };
  for (uint64_t frame = 1; frame <= 5; ++frame) {
    wait_retrace_on(pc);
    EXPECT_EQ(pc.now(), frame * host::dots_per_frame);
    EXPECT_EQ(pc.retraces(), frame);
  }
  EXPECT_EQ(started, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
}

// A real clock wakes late, here every other time by 100 microseconds, longer than the whole
// retrace. The wait must still end once per retrace rather than miss it and take the next one.
TEST(RetraceOnARealClock, LateWakeUpsMissNoRetrace) {
  uint64_t ns = 0;
  int sleeps = 0;
  host::RealClock clock([&ns] { return ns; },
                        [&](uint64_t sleep) { ns += sleep + (++sleeps % 2 ? 100'000 : 0); });
  host::VirtualPc pc(clock, ".", stdout, stderr);
  for (uint64_t frame = 1; frame <= 100; ++frame) {
    wait_retrace_on(pc);
    ASSERT_EQ(host::retraces_begun(pc.now()), frame);
  }
  EXPECT_EQ(pc.retraces(), 100u);
}

// A demo that falls behind a real clock sees the retraces it missed one after another without
// waiting, so that over the run it keeps the VGA's rate; after a stall of more frames than that
// it drops them and goes on from the clock's present.
TEST(RetraceOnARealClock, FallingBehindCatchesUpAndALongStallDropsTheMissedRetraces) {
  uint64_t ns = 0;
  host::RealClock clock([&ns] { return ns; }, [&](uint64_t sleep) { ns += sleep; });
  host::VirtualPc pc(clock, ".", stdout, stderr);
  const uint64_t frame_ns = host::ns_until_dot(host::dots_per_frame);
  const uint64_t lag = host::max_retrace_lag_frames;
  struct Case {
    uint64_t stall_frames;  // one frame's work takes this many frames and a half
    uint64_t replayed;      // retrace waits that then return without waiting for the clock
  };
  const Case cases[] = {{1, 1}, {2, 2}, {lag - 1, lag - 1}, {lag, 0}, {20, 0}};
  for (const Case& c : cases) {
    wait_retrace_on(pc);
    uint64_t start = pc.retraces();
    ns += c.stall_frames * frame_ns + frame_ns / 2;
    uint64_t replayed = 0;
    for (;;) {
      uint64_t before = ns;
      wait_retrace_on(pc);
      if (ns != before)
        break;
      ++replayed;
    }
    EXPECT_EQ(replayed, c.replayed) << c.stall_frames << " frames late";
    // Either way the wait that had to sleep ends at the clock's next retrace.
    EXPECT_EQ(pc.retraces(), start + c.stall_frames + 1) << c.stall_frames << " frames late";
    EXPECT_EQ(host::retraces_begun(pc.now()), pc.retraces());
  }
}

TEST_F(VgaTest, OnlyARepeatedReadMovesTime) {
  EXPECT_EQ(port_in(input_status_port), 0);
  EXPECT_EQ(pc.now(), 0u) << "a first read has nothing to poll against";
  EXPECT_EQ(port_in(input_status_port), retrace_bit);
  EXPECT_EQ(pc.now(), host::dots_per_frame);
  EXPECT_EQ(port_in(input_status_port), 0);
  EXPECT_EQ(pc.now(), host::dots_per_frame + host::retrace_dots);
  screen_fill(0, screen_bytes, 3);  // drawing takes no virtual time
  EXPECT_EQ(pc.now(), host::dots_per_frame + host::retrace_dots);
}

TEST_F(VgaTest, TraceStateReportsTheRetracesSoFar) {
  std::vector<std::pair<uint64_t, std::string>> states;
  pc.hooks.state_entered = [&](uint64_t frame, const char* state) {
    states.emplace_back(frame, state);
  };
  trace_state("loading");
  wait_retrace_on(pc);
  wait_retrace_on(pc);
  trace_state("opening");
  EXPECT_EQ(states,
            (std::vector<std::pair<uint64_t, std::string>>{{0, "loading"}, {2, "opening"}}));
}

TEST_F(VgaTest, UnknownPortsAbort) {
  EXPECT_DEATH(port_in(dac_data_port), "port_in\\(0x3C9\\): no such port");
  EXPECT_DEATH(port_out(0x40, 1), "port_out\\(0x040, 0x01\\): no such port");
}

}  // namespace
