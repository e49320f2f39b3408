// The two looks a player can give the screen: sharp pixels, or a VGA monitor of 1993 (the CRT
// look); and one renderer that draws either at an output's size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/pc_layout.h"
#include "programs/look/crt_renderer.h"
#include "programs/look/sharp_scale.h"

namespace look {

enum class Look { sharp, crt };

// "sharp" or "crt"; false for any other name.
bool parse_look(const std::string& name, Look* look);
const char* look_name(Look look);
// The look a switch goes to from `look`.
Look other_look(Look look);

class LookRenderer {
 public:
  // Draws the screen bytes in the colours of `dac` (6-bit values) in `look` at `width` x
  // `height` output pixels of 0xAARRGGBB, into rows of `pitch` bytes. Returns the output rows
  // drawn: in the CRT look, into the same pixels as the last call, only those the change reaches.
  CrtRenderer::Rows render(Look look, const uint8_t* screen,
                           const std::array<uint8_t, dac_values>& dac, int width, int height,
                           uint32_t* pixels, size_t pitch);
  // The CRT look's aperture grille on or off (on unless told).
  void set_grille(bool on) { crt_.set_grille(on); }

 private:
  SharpScaler sharp_;
  CrtRenderer crt_;
  Look last_look_ = Look::sharp;
  std::vector<uint32_t> picture_ = std::vector<uint32_t>(screen_bytes);
};

}  // namespace look
