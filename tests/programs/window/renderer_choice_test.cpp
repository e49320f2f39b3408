// The renderer for the machine's OpenGL.
#include <gtest/gtest.h>

#include "programs/window/renderer_choice.h"

namespace window {
namespace {

// Runs use_software_renderer over pairs of a choice and an OpenGL renderer name: under automatic
// the name decides, while accelerated and software each win over a name that points the other way.
TEST(RendererChoice, SoftwareOnlyWhereOpenGlIsOnTheCpuOrForced) {
  struct Case {
    RendererChoice choice;
    // Empty where there is no OpenGL, which automatic must answer with software.
    std::optional<std::string> gl;
    bool software;
  };
  // The AMD name holds "LLVM" too, yet is a graphics card's: matching that word alone would give
  // software.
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

}  // namespace
}  // namespace window
