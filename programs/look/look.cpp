// The looks by name, and drawing either one.
#include "programs/look/look.h"

#include "platform/host/vga_dac.h"

namespace look {

bool parse_look(const std::string& name, Look* look) {
  if (name == "sharp")
    *look = Look::sharp;
  else if (name == "crt")
    *look = Look::crt;
  else
    return false;
  return true;
}

const char* look_name(Look look) {
  return look == Look::crt ? "crt" : "sharp";
}

Look other_look(Look look) {
  return look == Look::crt ? Look::sharp : Look::crt;
}

CrtRenderer::Rows LookRenderer::render(Look look, const uint8_t* screen,
                                       const std::array<uint8_t, dac_values>& dac, int width,
                                       int height, uint32_t* pixels, size_t pitch) {
  // The CRT renderer redraws only the rows that changed since its own last picture, so it relies
  // on the pixels still holding that picture. A sharp picture drawn in between has overwritten
  // them, and a change of look therefore forces a full redraw.
  if (look != last_look_)
    crt_.redraw_all();
  last_look_ = look;
  if (look == Look::crt) {
    crt_.set_size(width, height);
    return crt_.render(screen, dac, pixels, pitch);
  }
  // The table is rebuilt on each call, so a palette fade shows even when the screen bytes stay the
  // same.
  auto colours = host::dac_pixel_table(
      dac, [](uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; });
  for (size_t i = 0; i < screen_bytes; ++i)
    picture_[i] = colours[screen[i]];
  sharp_.set_size(width, height);
  sharp_.scale(picture_.data(), pixels, pitch);
  // The sharp look keeps no record of its last picture, so all rows count as drawn.
  return {0, height};
}

}  // namespace look
