// Printing through DOS, ending the program, and running the demo on a machine.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/platform.h"
#include "tests/support/machine_test.h"

namespace {

struct PrintCase {
  const char* text;
  const char* shown;
};

// Shows a case by its text with CR and LF escaped, where GoogleTest would otherwise dump the
// struct's bytes.
void PrintTo(const PrintCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.text));
}

class DosPrintTest : public MachineTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(DosPrintTest, PrintsUpToTheDollarWithHostLineEnds) {
  dos_print(GetParam().text);
  EXPECT_EQ(output(), GetParam().shown);
}

// CRs are dropped and line feeds kept, whether or not they come in pairs: "CR\r\r\nLF$" loses both
// CRs and shows "CR\nLF". Printing stops at the first dollar.
INSTANTIATE_TEST_SUITE_P(Texts, DosPrintTest,
                         ::testing::Values(PrintCase{"JOIN US$", "JOIN US"}, PrintCase{"$", ""},
                                           PrintCase{"ONE\r\nTWO\r\n\r\n$", "ONE\nTWO\n\n"},
                                           PrintCase{"LONE\rCR$", "LONECR"},
                                           PrintCase{"CR\r\r\nLF$", "CR\nLF"},
                                           PrintCase{"LF\nALONE$", "LF\nALONE"},
                                           PrintCase{"END\r$", "END"},
                                           PrintCase{"FIRST$SECOND$", "FIRST"}));

using DosServicesTest = MachineTest;

// The calls run in an order that gives each one what it needs: the open supplies the handle, the
// allocation the block to read into. Both seeks report 0x42, so it appears twice among the nine
// numbers.
TEST_F(DosServicesTest, EveryServiceReportsItsFunctionNumber) {
  std::vector<int> functions;
  pc.hooks.dos_called = [&](uint8_t function) { functions.push_back(function); };
  write_pattern_file("velmarin.001", 4);
  uint16_t handle = 0, block = 0, got = 0;
  uint32_t size = 0;
  dos_resize_program(program_paragraphs);
  dos_open("velmarin.001", &handle);
  dos_seek_end(handle, &size);
  dos_allocate(1, &block);
  dos_seek_start(handle);
  dos_read(handle, block, 56000, &got);
  dos_close(handle);
  dos_print("$");
  // Outside run() the DemoExit reaches the caller. The hook has been told of 0x4C before the
  // throw, so the list below ends with it.
  EXPECT_THROW(dos_exit(0), host::DemoExit);
  EXPECT_EQ(functions, (std::vector<int>{0x4A, 0x3D, 0x42, 0x48, 0x42, 0x3F, 0x3E, 0x09, 0x4C}));
}

TEST_F(DosServicesTest, PrintingATextWithoutDollarAborts) {
  // The pattern is a regular expression, so the dollar is escaped to match itself.
  EXPECT_DEATH(dos_print("NO TERMINATOR"), "dos_print: the text has no '\\$'");
}

// The demo opens one file twice and closes neither handle, so a count of 0 open files afterwards
// shows that ending the program closed both. The machine that run() installed stays installed
// after it returns.
TEST_F(DosServicesTest, RunReturnsTheExitCodeAndDosClosesTheFiles) {
  write_pattern_file("velmarin.001", 10);
  host::VirtualClock other_clock;
  host::VirtualPc other(other_clock, directory, stdout, stderr);
  EXPECT_EQ(&host::machine(), &pc) << "constructing a machine does not install it";

  int code = other.run([] {
    uint16_t handle = 0;
    dos_open("velmarin.001", &handle);
    dos_open("velmarin.001", &handle);
    screen_write(5, 77);  // reaches the machine run() installed
    dos_exit(3);
  });
  EXPECT_EQ(code, 3);
  EXPECT_EQ(&host::machine(), &other);
  EXPECT_EQ(other.open_files(), 0);
  EXPECT_EQ(other.screen()[5], 77);
  EXPECT_EQ(pc.screen()[5], 0);
}

// run() turns dos_exit() into a return code, but an exception of another type passes through to
// its caller.
TEST_F(DosServicesTest, RunLetsFrontEndExceptionsThrough) {
  EXPECT_THROW(pc.run([] { throw std::runtime_error("window closed"); }), std::runtime_error);
}

TEST_F(DosServicesTest, ADemoThatReturnsAborts) {
  EXPECT_DEATH(pc.run([] {}), "returned without ending through dos_exit");
}

}  // namespace
