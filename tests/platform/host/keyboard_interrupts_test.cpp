// The keyboard path: keyboard controller, interrupt controller, CPU interrupt flag, vector 9 and
// the BIOS keyboard routine and key queue behind it.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "pc/pc_layout.h"
#include "platform/host/vga_timing.h"
#include "system/keyboard_guard.h"
#include "tests/support/machine_test.h"

namespace {

constexpr uint8_t esc = escape_scan_code, a = 0x1E, b = 0x30, enter = 0x1C, f1 = 0x3B;
// Offset first, then segment: this is 9000:0000.
constexpr FarAddress test_routine{0x0000, 0x9000};

// Drives the keyboard from both ends: pc.key_event() plays the hardware sending a scan code, while
// the port, vector and BIOS calls are the ones the demo makes. The helpers change only the
// keyboard's own bit in the mask and control ports.
class KeyboardTest : public MachineTest {
 protected:
  void mask_line() { port_out(pic_mask_port, port_in(pic_mask_port) | keyboard_line); }
  void unmask_line() { port_out(pic_mask_port, port_in(pic_mask_port) & ~keyboard_line); }
  // The acknowledge is a pulse: bit 7 goes up, then the control value read beforehand is put back.
  void acknowledge() {
    uint8_t control = port_in(keyboard_control_port);
    port_out(keyboard_control_port, control | keyboard_ack_bit);
    port_out(keyboard_control_port, control);
  }
  // The leading :: picks the global command value, which this method's name hides.
  void end_of_interrupt() { port_out(pic_command_port, ::end_of_interrupt); }
  // Points vector 9 at a routine that records the codes it is given and then runs `rest`.
  void hook_vector(std::function<void()> rest) {
    // The code is noted before `rest` runs, so `rest` can tell from received.size() which key it
    // is handling. `rest` must acknowledge and send the EOI, or chain to the BIOS, before another
    // key can come.
    pc.place_routine(test_routine, [this, rest] {
      received.push_back(port_in(keyboard_data_port));
      rest();
    });
    write_vector(9, test_routine);
  }
  // Empties the BIOS queue. Checking first matters, because bios_read_key() waits when the queue
  // is empty.
  std::vector<uint8_t> keys() {
    std::vector<uint8_t> taken;
    while (bios_key_waiting())
      taken.push_back(bios_read_key());
    return taken;
  }

  std::vector<uint8_t> received;
};

TEST_F(KeyboardTest, BiosRoutineQueuesMakeCodesAsAscii) {
  EXPECT_EQ(read_vector(9).segment, 0xF000);
  EXPECT_EQ(read_vector(9).offset, 0xE987);
  // Ten codes, of which 0x9E and 0x81 are the releases of A and Esc, leave eight in the queue. F1
  // has no ASCII character and reads as 0.
  const uint8_t codes[] = {esc, 0x9E, a, enter, 0x81, f1, 0x39, 0x0E, 0x0F, 0x02};
  for (uint8_t code : codes)
    pc.key_event(code);
  EXPECT_EQ(pc.bios_queue_length(), 8u) << "break codes are not queued";
  EXPECT_TRUE(bios_key_waiting());
  EXPECT_EQ(pc.bios_queue_length(), 8u) << "peeking takes nothing";
  EXPECT_EQ(keys(), (std::vector<uint8_t>{27, 'a', 13, 0, ' ', 8, 9, '1'}));
}

TEST_F(KeyboardTest, BiosQueueHoldsFifteenAndDropsTheRest) {
  // Even turns send b and odd ones a, so the 15th key, at i = 14, is a b. The 16th, an a, and the
  // Esc after it find the queue full.
  for (int i = 0; i < 16; ++i)
    pc.key_event(i % 2 ? a : b);
  pc.key_event(esc);
  EXPECT_EQ(pc.bios_queue_length(), 15u);
  std::vector<uint8_t> taken = keys();
  ASSERT_EQ(taken.size(), 15u);
  EXPECT_EQ(taken.front(), 'b');
  EXPECT_EQ(taken.back(), 'b') << "the 16th and 17th keys were dropped";
  pc.key_event(esc);
  EXPECT_EQ(keys(), (std::vector<uint8_t>{27})) << "the ring works on after wrapping";
}

TEST_F(KeyboardTest, MaskingKeepsOtherLinesAsTheyWere) {
  EXPECT_EQ(pc.interrupt_mask(), 0xB8);
  // 0x5A has the keyboard's bit 1 set, so the key waits until the unmask clears that bit, giving
  // 0x58.
  port_out(pic_mask_port, 0x5A);
  pc.key_event(a);
  unmask_line();
  EXPECT_EQ(pc.interrupt_mask(), 0x58) << "delivery and EOI leave the mask alone";
  mask_line();
  EXPECT_EQ(pc.interrupt_mask(), 0x5A);
}

TEST_F(KeyboardTest, KeyWhileMaskedArrivesAtTheUnmask) {
  mask_line();
  pc.key_event(esc);
  // Two codes wait behind the mask, and the single unmask delivers both; the second is a release,
  // so only Esc gets queued.
  pc.key_event(0x81);
  EXPECT_FALSE(bios_key_waiting());
  port_out(pic_mask_port, port_in(pic_mask_port));  // writing the mask unchanged opens nothing
  EXPECT_FALSE(bios_key_waiting());
  unmask_line();
  EXPECT_EQ(keys(), (std::vector<uint8_t>{27}));
}

TEST_F(KeyboardTest, KeyWhileInterruptsOffArrivesAtSti) {
  disable_interrupts();
  pc.key_event(a);
  EXPECT_FALSE(bios_key_waiting());
  enable_interrupts();
  EXPECT_EQ(keys(), (std::vector<uint8_t>{'a'}));
}

TEST_F(KeyboardTest, KeyboardHoldsSixteenCodesWhileTheLineIsMasked) {
  // The routine has to complete each key itself, or the single unmask would deliver only the first
  // of the waiting codes.
  hook_vector([this] {
    acknowledge();
    end_of_interrupt();
  });
  mask_line();
  // Codes 0x10 to 0x23 are sent; the first sixteen end at 0x1F, and the last four are lost.
  for (int i = 0; i < 20; ++i)
    pc.key_event(static_cast<uint8_t>(0x10 + i));
  unmask_line();
  ASSERT_EQ(received.size(), 16u);
  EXPECT_EQ(received.front(), 0x10);
  EXPECT_EQ(received.back(), 0x1F);
}

// A routine that opens interrupts and sees another key come in must not be entered again: the
// next key waits until the routine has returned.
TEST_F(KeyboardTest, NoKeyIsDeliveredInsideARoutine) {
  int depth = 0, deepest = 0;
  hook_vector([&] {
    deepest = std::max(deepest, ++depth);
    // Only the first entry sends the second key; without this check each entry would send another.
    if (received.size() == 1)
      pc.key_event(b);
    enable_interrupts();
    // From here interrupts are on and both completion steps are done, so only the routine not
    // having returned holds the second key back.
    acknowledge();
    end_of_interrupt();
    --depth;
  });
  pc.key_event(a);
  EXPECT_EQ(received, (std::vector<uint8_t>{a, b}));
  EXPECT_EQ(deepest, 1);
}

struct Completion {
  bool acknowledge;
  bool end_of_interrupt;
};

void PrintTo(const Completion& c, std::ostream* out) {
  *out << (c.acknowledge ? "ack" : "no ack") << (c.end_of_interrupt ? ", EOI" : ", no EOI");
}

// Runs all four combinations of the two completion steps.
class RoutineCompletionTest : public KeyboardTest,
                              public ::testing::WithParamInterface<Completion> {};

// The next key comes only once the keyboard is acknowledged and the controller has its EOI.
TEST_P(RoutineCompletionTest, NextKeyNeedsAcknowledgeAndEndOfInterrupt) {
  Completion done = GetParam();
  hook_vector([this, done] {
    if (done.acknowledge)
      acknowledge();
    if (!done.acknowledge)
      port_out(keyboard_control_port,
               port_in(keyboard_control_port));  // bit 7 clear: no acknowledge
    if (done.end_of_interrupt)
      end_of_interrupt();
  });
  pc.key_event(a);
  pc.key_event(b);
  bool both = done.acknowledge && done.end_of_interrupt;
  EXPECT_EQ(received.size(), both ? 2u : 1u);
  // The missing steps are made up from outside the routine, which must release the waiting key: it
  // was held back, not lost.
  if (!done.acknowledge)
    acknowledge();
  if (!done.end_of_interrupt)
    end_of_interrupt();
  EXPECT_EQ(received, (std::vector<uint8_t>{a, b}));
}

INSTANTIATE_TEST_SUITE_P(Steps, RoutineCompletionTest,
                         ::testing::Values(Completion{true, true}, Completion{true, false},
                                           Completion{false, true}, Completion{false, false}));

// Tests that check the demo's port traffic see the demo's writes, not the BIOS's own.
TEST_F(KeyboardTest, PortWrittenReportsTheDemosWritesOnly) {
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  pc.hooks.port_written = [&](uint16_t port, uint8_t value) { writes.emplace_back(port, value); };
  // The BIOS routine does the acknowledge and the EOI here, and those port writes must stay out of
  // the list. That leaves the test's own two mask writes: 0xB8 with bit 1 set is 0xBA, then 0xB8
  // again.
  hook_vector([this] { chain_interrupt(host::bios_keyboard_routine); });
  mask_line();
  pc.key_event(a);
  unmask_line();
  EXPECT_EQ(writes, (std::vector<std::pair<uint16_t, uint8_t>>{{pic_mask_port, 0xBA},
                                                               {pic_mask_port, 0xB8}}));
  EXPECT_EQ(keys(), (std::vector<uint8_t>{'a'}));
}

TEST_F(KeyboardTest, ChainingHandsTheKeyToTheBios) {
  // hook_vector() has already read the data port when the BIOS routine runs, so this also shows
  // that reading a code does not use it up.
  hook_vector([this] { chain_interrupt(host::bios_keyboard_routine); });
  pc.key_event(esc);
  pc.key_event(a);
  EXPECT_EQ(received, (std::vector<uint8_t>{esc, a}));
  EXPECT_EQ(keys(), (std::vector<uint8_t>{27, 'a'}));
}

// key_filter_entry() is where the machine runs the demo's key_filter(); the filter's own rules
// are tested with the keyboard guard.
TEST_F(KeyboardTest, KeyFilterEntryRunsTheDemosFilter) {
  guard_keyboard();
  EXPECT_TRUE(read_vector(9).segment == key_filter_entry().segment &&
              read_vector(9).offset == key_filter_entry().offset);
  unmask_line();
  // Of the five codes only the two Esc presses may reach the BIOS queue; A, B and the release of
  // Esc must not.
  for (uint8_t code : {a, esc, uint8_t(esc | key_release_bit), b, esc})
    pc.key_event(code);
  EXPECT_EQ(keys(), (std::vector<uint8_t>{27, 27}));
}

// A death test runs its statement in a child process, so an abort there leaves this machine usable
// for the next check.
TEST_F(KeyboardTest, BadRoutinesAbort) {
  EXPECT_DEATH(chain_interrupt(host::bios_keyboard_routine),
               "chain_interrupt\\(F000:E987\\) called outside an interrupt routine");
  write_vector(9, FarAddress{0x1234, 0x5678});
  EXPECT_DEATH(pc.key_event(a), "interrupt dispatched to 5678:1234, where no routine is");
  // The routine chains to itself, the shortest possible loop.
  hook_vector([this] { chain_interrupt(test_routine); });
  EXPECT_DEATH(pc.key_event(a), "chain to each other in a loop");
}

TEST_F(KeyboardTest, ReadKeyWaitsForAKeyRetraceByRetrace) {
  // The key is sent from inside the wait, at the third retrace, so the call must let exactly three
  // frames of machine time pass.
  pc.hooks.retrace_started = [this](uint64_t frame) {
    if (frame == 3)
      pc.key_event(esc);
  };
  disable_interrupts();  // the BIOS opens interrupts while it waits
  EXPECT_EQ(bios_read_key(), 27);
  EXPECT_EQ(pc.retraces(), 3u);
  EXPECT_EQ(pc.now(), 3 * host::dots_per_frame);
  // With interrupts off again this key stays undelivered, which makes the restored flag visible.
  pc.key_event(a);
  EXPECT_FALSE(bios_key_waiting()) << "the caller's interrupt flag is back";
}

// No hook sends a key here, so the wait has to end in an abort instead of hanging the test run.
TEST_F(KeyboardTest, ReadKeyGivesUpWhenNoKeyCanCome) {
  EXPECT_DEATH(bios_read_key(), "no key came in 10 minutes");
}

}  // namespace
