// The look drawn by OpenGL (ES 2.0, or desktop 2.1) in the window's current context: the CRT look
// by the shaders the page uses too (programs/look/shaders/), from the 320 x 200 screen's colours,
// at the output's own pixels; the sharp look, drawn in software, shown 1:1. Functions are looked
// up through SDL, so nothing links against a GL library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "programs/window/window_picture.h"

namespace window {

class GlLook {
 public:
  GlLook() = default;
  ~GlLook() = default;  // release() with the context current, before it is deleted
  GlLook(const GlLook&) = delete;
  GlLook& operator=(const GlLook&) = delete;

  // Compiles the shaders and makes the textures in the current context. False with the reason
  // (a missing function, a shader's compile log, an incomplete framebuffer).
  bool init(std::string* error);
  void release();
  bool ready() const { return ready_; }

  // The screen bytes through the DAC's 6-bit colours, for the next draw_crt().
  void upload(const uint8_t* screen, const DacValues& dac);
  // Clears the whole framebuffer (`width` x `height`) to black.
  void clear(int width, int height);
  // Draws the CRT look of the picture last uploaded into `rect` (from the top left) of a
  // framebuffer `height` pixels high.
  void draw_crt(const PixelRect& rect, int height);
  // Shows `rect.w` x `rect.h` pixels of 0xAARRGGBB at `rect`; rows first to end - 1 of them are
  // new since the last call at this size (all are taken at a new size).
  void draw_picture(const uint32_t* pixels, int first, int end, const PixelRect& rect, int height);
  // What the framebuffer holds at `rect`, as 0xFFRRGGBB from the top row down.
  std::vector<uint32_t> read(const PixelRect& rect, int height);
  // GL_RENDERER, for the report.
  std::string renderer() const;

  // The GL functions, as the context gives them.
  struct Functions;

 private:
  bool ready_ = false;
  unsigned look_ = 0;
  unsigned glow_ = 0;
  unsigned copy_ = 0;
  unsigned corners_ = 0;
  unsigned screen_ = 0;
  unsigned across_ = 0;
  unsigned down_ = 0;
  unsigned across_target_ = 0;
  unsigned down_target_ = 0;
  unsigned picture_ = 0;
  int picture_w_ = 0;
  int picture_h_ = 0;
  bool glow_drawn_ = false;  // the glow's textures hold the screen last uploaded
  std::vector<uint8_t> rgba_ = std::vector<uint8_t>(size_t{screen_bytes} * 4);
};

}  // namespace window
