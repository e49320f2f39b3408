// The SDL window, renderer and streaming texture. The renderer is made without vsync: presenting
// must never wait for the display, or the demo's pace would follow the monitor's refresh.
#include "platform/window/window_display.h"

#include <SDL2/SDL.h>

#include "platform/window/letterbox.h"
#include "platform/window/screen_colours.h"

namespace window {
namespace {

// Shows the demo's screen in an SDL window. open() makes the window, the renderer and the texture,
// each needing the one before, and close() undoes them in reverse. In between, present() fills the
// texture and lets the renderer scale it into the letterbox; without a window it does nothing.
constexpr int screen_width = 320;
constexpr int screen_height = 200;
constexpr int default_width = 960;
constexpr int default_height = 720;

}  // namespace

bool WindowDisplay::open(std::string* error) {
  if (is_open())
    return true;
  // SDL reads this hint when a texture is created and the vsync one when a renderer is, so both
  // are set first.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  window_ =
      SDL_CreateWindow("Velmarin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, default_width,
                       default_height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_)
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 screen_width, screen_height);
  }
  // A texture implies the two earlier steps worked, so one test covers all three.
  if (texture_)
    return true;
  *error = std::string("cannot open the window: ") + SDL_GetError();
  // Comes after SDL_GetError(), whose text the clean-up calls could replace.
  close();
  return false;
}

void WindowDisplay::close() {
  if (texture_)
    SDL_DestroyTexture(texture_);
  if (renderer_)
    SDL_DestroyRenderer(renderer_);
  if (window_)
    SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void WindowDisplay::present(const uint8_t* screen, const std::array<uint8_t, 768>& dac) {
  if (!is_open())
    return;
  void* pixels = nullptr;
  int pitch = 0;
  // When the lock fails the texture is left alone and its earlier contents are drawn.
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    screen_to_argb(screen, dac_colours(dac), pixels, pitch);
    SDL_UnlockTexture(texture_);
  }
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  PixelRect rect = letterbox_rect(width, height);
  SDL_Rect target{rect.x, rect.y, rect.w, rect.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Paints the bars around the letterboxed picture black.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void WindowDisplay::toggle_fullscreen() {
  if (!is_open())
    return;
  bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // `fullscreen` is the state before the switch, so leaving it brings the cursor back.
  SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace window
