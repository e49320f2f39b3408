// The renderer for the machine's OpenGL, and the fullscreen mode at the VGA's 70 Hz.
#include <gtest/gtest.h>

#include "platform/window/renderer_choice.h"
#include "platform/window/window_display.h"

namespace window {
namespace {

// A forced choice wins whatever the OpenGL string says. Automatic goes by the string, and LLVM in
// it is not enough to mean the CPU: the Radeon's string has it too and still counts as
// accelerated.
TEST(RendererChoice, SoftwareOnlyWhereOpenGlIsOnTheCpuOrForced) {
  struct Case {
    RendererChoice choice;
    // No value means there is no OpenGL at all, which automatic answers with software.
    std::optional<std::string> gl;
    bool software;
  };
  const Case cases[] = {
      {RendererChoice::automatic, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {RendererChoice::automatic, "softpipe", true},
      {RendererChoice::automatic, "Software Rasterizer", true},
      {RendererChoice::automatic, "GDI Generic", true},
      {RendererChoice::automatic, std::nullopt, true},
      {RendererChoice::automatic, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {RendererChoice::automatic, "NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {RendererChoice::automatic, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {RendererChoice::accelerated, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
      {RendererChoice::software, "NVIDIA GeForce RTX 3060/PCIe/SSE2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gl.value_or("no OpenGL"));
    EXPECT_EQ(use_software_renderer(c.choice, c.gl), c.software);
  }
}

// The result is an index into the list, or -1 for none. The desktop's size at 70 Hz wins even when
// listed last, index 3 over the 1024x768 at index 2. Without it, 1024x768 is taken over 640x480.
// Rates of 71 and 72 don't count, and 320x199 is one row too small for the 320x200 screen.
TEST(DisplayModes, SeventyHertzAtTheDesktopSizeFirst) {
  const ModeSize desktop{1920, 1080, 60};
  struct Case {
    std::vector<ModeSize> modes;
    int chosen;
  };
  const Case cases[] = {
      {{{1920, 1080, 60}, {1280, 1024, 75}, {1024, 768, 70}, {1920, 1080, 70}}, 3},
      {{{1920, 1080, 60}, {640, 480, 70}, {1024, 768, 70}, {800, 600, 72}}, 2},
      {{{1920, 1080, 60}, {1920, 1080, 144}, {1280, 720, 71}}, -1},
      {{{320, 200, 70}}, 0},
      {{{320, 199, 70}}, -1},
      {{}, -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seventy_hertz_mode(cases[i].modes, desktop), cases[i].chosen);
  }
}

}  // namespace
}  // namespace window
