// The keyboard's roads: what the filter passes to the BIOS, when held-back events come in, and
// what the key checks do with them.
#include "system/keyboard_guard.h"

#include "pc/pc_layout.h"
#include "system/pacing.h"
#include "system/way_out.h"
#include "tests/support/machine_test.h"

namespace {

constexpr uint8_t escape = escape_scan_code, escape_released = 0x81, key_a = 0x1E,
                  key_a_released = 0x9E;

class KeyboardGuardTest : public MachineTest {
 protected:
  bool line_masked() { return (pc.interrupt_mask() & keyboard_line) != 0; }
  // poll_escape, telling whether it quit the demo.
  bool poll_quits() { return exit_code_of(poll_escape) != -1; }
};

TEST_F(KeyboardGuardTest, GuardMasksOnlyTheKeyboardLineAndQuitRestoresIt) {
  uint8_t mask_before = pc.interrupt_mask();
  FarAddress bios = read_vector(keyboard_interrupt);
  guard_keyboard();
  EXPECT_EQ(pc.interrupt_mask(), mask_before | keyboard_line);
  FarAddress filter = read_vector(keyboard_interrupt);
  EXPECT_EQ(filter.segment, key_filter_entry().segment);
  EXPECT_EQ(filter.offset, key_filter_entry().offset);

  key_window();
  EXPECT_EQ(pc.interrupt_mask(), mask_before | keyboard_line);
  unmask_keyboard_line();
  EXPECT_EQ(pc.interrupt_mask(), mask_before & ~keyboard_line);
  mask_keyboard_line();
  restore_keyboard_vector();
  EXPECT_EQ(read_vector(keyboard_interrupt).segment, bios.segment);
  EXPECT_EQ(read_vector(keyboard_interrupt).offset, bios.offset);
}

TEST_F(KeyboardGuardTest, EscapeHeldWhileMaskedArrivesAtTheNextWindow) {
  guard_keyboard();
  pc.key_event(escape);
  wait_retrace();
  wait_retrace();
  EXPECT_EQ(pc.bios_queue_length(), 0u);  // held at the interrupt controller
  EXPECT_FALSE(poll_quits());
  key_window();
  EXPECT_TRUE(line_masked());
  EXPECT_EQ(pc.bios_queue_length(), 1u);
  EXPECT_TRUE(poll_quits());
}

TEST_F(KeyboardGuardTest, OtherKeysAndEscapesReleaseNeverReachTheQueue) {
  guard_keyboard();
  for (uint8_t code : {key_a, key_a_released, uint8_t{0x2A}, uint8_t{0x1D}, uint8_t{0x38},
                       uint8_t{0x53}, escape_released}) {
    pc.key_event(code);
  }
  key_window();
  EXPECT_EQ(pc.bios_queue_length(), 0u);
  EXPECT_FALSE(poll_quits());
  // Each dropped event was acknowledged, so the keyboard goes on sending: Escape still comes.
  pc.key_event(escape);
  key_window();
  EXPECT_EQ(pc.bios_queue_length(), 1u);
}

TEST_F(KeyboardGuardTest, KeyQueuedBeforeStartUpIsTakenAndDroppedByTheFirstPoll) {
  pc.key_event(key_a);  // before the guard: the BIOS queues it
  pc.key_event(key_a_released);
  ASSERT_EQ(pc.bios_queue_length(), 1u);
  guard_keyboard();
  EXPECT_FALSE(poll_quits());
  EXPECT_EQ(pc.bios_queue_length(), 0u);
}

TEST_F(KeyboardGuardTest, EscapeQueuedBeforeStartUpQuitsAtTheFirstPoll) {
  pc.key_event(escape);
  guard_keyboard();
  EXPECT_TRUE(poll_quits());
}

TEST_F(KeyboardGuardTest, QuitPrintsTheFarewellInTextModeWithTheLineOpen) {
  guard_keyboard();
  bios_set_mode(video_mode_graphics);
  pc.key_event(escape);
  key_window();
  EXPECT_TRUE(poll_quits());
  EXPECT_EQ(pc.video_mode(), video_mode_text);
  EXPECT_FALSE(line_masked());
  std::string farewell = output();
  EXPECT_EQ(std::count(farewell.begin(), farewell.end(), '\n'), 18);
  EXPECT_EQ(farewell.find('$'), std::string::npos);
}

TEST_F(KeyboardGuardTest, EveryWaitCostsExactlyOneRetrace) {
  uint64_t start = pc.retraces();
  wait_retrace();
  EXPECT_EQ(pc.retraces(), start + 1);
  wait_retrace();  // called inside the retrace just begun: waits for the next one
  EXPECT_EQ(pc.retraces(), start + 2);
  key_window();
  EXPECT_EQ(pc.retraces(), start + 3);
}

}  // namespace
