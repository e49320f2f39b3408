// The window's OpenGL look in Xvfb (Mesa's llvmpipe is a real OpenGL): each test picture read
// back from the framebuffer matches the software renderer's at the same size, in both looks;
// without OpenGL the window falls back to drawing the look in software, with one line saying so.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/own_x_server.h"
#include "tests/support/program_run.h"

namespace {

const std::vector<std::string> display_variables = {"DISPLAY", "WAYLAND_DISPLAY",
                                                    "SDL_VIDEODRIVER"};

struct Drawn {
  std::string picture, look, window, size;
  double gl_mean = 0, model_mean = 0, difference = 0, far_share = 0;
  int bars = 0;
};

std::vector<Drawn> parse(const std::string& out) {
  std::vector<Drawn> lines;
  std::istringstream text(out);
  Drawn d;
  while (text >> d.picture >> d.look >> d.window >> d.size >> d.gl_mean >> d.model_mean >>
         d.difference >> d.far_share >> d.bars) {
    lines.push_back(d);
  }
  return lines;
}

TEST(GlLook, ReadBackMatchesTheSoftwareModelAtEachSize) {
  if (!own_x_server::available())
    GTEST_SKIP() << "Xvfb is not installed";
  // The window's default size (the grille on), and one that is letterboxed (no grille, a scale
  // that is no whole multiple).
  program_run::ProgramResult result = program_run::run_program(
      own_x_server::run({VELMARIN_GL_LOOK_PROBE, "960x720", "700x500"}), ".", display_variables);
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.err, "");
  std::vector<Drawn> drawn = parse(result.out);
  ASSERT_EQ(drawn.size(), 2u * 3 * 2) << result.out;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    SCOPED_TRACE(d.picture + " " + d.look + " " + d.size);
    EXPECT_EQ(d.window, i < 6 ? "960x720" : "700x500");
    EXPECT_EQ(d.size, i < 6 ? "960x720" : "667x500");
    EXPECT_EQ(d.bars, 0);  // the letterbox's bars stay black
    // A black or misplaced picture is far from the model's mean; the faint dots keep it low.
    EXPECT_NEAR(d.gl_mean, d.model_mean, 0.02 * d.model_mean + 0.1);
    EXPECT_GT(d.model_mean, 0.5);
    if (d.look == "sharp") {
      EXPECT_LT(d.difference, 0.01);  // the software's own pixels, shown 1:1
    } else {
      EXPECT_LT(d.difference, 1.5);  // levels of 255, per channel
      EXPECT_LT(d.far_share, 0.001);
    }
  }
}

TEST(GlLook, WithoutOpenGLTheLookIsDrawnInSoftwareWithANote) {
  if (!own_x_server::available())
    GTEST_SKIP() << "Xvfb is not installed";
  // SDL's GL through an EGL library that cannot be loaded.
  program_run::ProgramResult result = program_run::run_program(
      own_x_server::run({VELMARIN_GL_LOOK_PROBE}), ".", display_variables,
      {"SDL_VIDEO_X11_FORCE_EGL=1", "SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so"});
  EXPECT_EQ(result.exit_code, 3) << result.err;
  EXPECT_EQ(result.out, "opengl: no\n");
  EXPECT_EQ(result.err.rfind("velmarin: the look is drawn in software: no OpenGL for it (", 0), 0u)
      << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace
