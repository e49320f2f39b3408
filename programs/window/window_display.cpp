// The SDL window and what draws it: in software on a 32-bit RGB window surface, the picture
// scaled straight into it, only the picture's rectangle sent to the display unless the surface is
// new or was lost; otherwise an SDL renderer and a streaming texture without blending.
#include "programs/window/window_display.h"

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

#include "frame/pc_layout.h"
#include "programs/window/window_picture.h"

namespace window {
namespace {

constexpr const char* title = "Velmarin";
constexpr const char* paused_title = "Velmarin (paused: Space resumes, comma and full stop step)";
constexpr int default_width = 960;
constexpr int default_height = 720;

// ARGB8888 and RGB888 (XRGB) share one byte layout; screen_to_argb writes either.
bool argb_layout(uint32_t format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

uint32_t texture_format(SDL_Window* window) {
  if (SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888)
    return SDL_PIXELFORMAT_RGB888;
  return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

// Choosing among the display's modes by size, at the VGA's rate only.
int seventy_hertz_mode(const std::vector<ModeSize>& modes, const ModeSize& desktop) {
  int best = -1;
  long best_area = 0;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const ModeSize& mode = modes[i];
    if (mode.refresh_hz != vga_refresh_hz || mode.width < screen_width ||
        mode.height < screen_height) {
      continue;
    }
    if (mode.width == desktop.width && mode.height == desktop.height)
      return static_cast<int>(i);
    long area = static_cast<long>(mode.width) * mode.height;
    if (area > best_area) {
      best = static_cast<int>(i);
      best_area = area;
    }
  }
  return best;
}

bool WindowDisplay::open(const DisplaySetup& setup, std::string* error) {
  if (is_open())
    return true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, setup.vsync ? "1" : "0");
  // Without this the software window surface would itself go through OpenGL.
  if (setup.software)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, default_width,
                             default_height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Surface* surface = window_ && setup.software ? SDL_GetWindowSurface(window_) : nullptr;
  on_surface_ = surface && argb_layout(surface->format->format);
  if (on_surface_) {
    picture_.assign(screen_bytes, 0xFF000000u);
  } else if (!window_ || !open_renderer(setup)) {
    *error = std::string("cannot open the window: ") + SDL_GetError();
    close();
    return false;
  }
  whole_window_ = true;
  if (setup.fullscreen)
    enter_fullscreen();
  return true;
}

bool WindowDisplay::open_renderer(const DisplaySetup& setup) {
  uint32_t flags = setup.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (setup.vsync)
    flags |= SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, texture_format(window_), SDL_TEXTUREACCESS_STREAMING,
                                 screen_width, screen_height);
  }
  if (!texture_)
    return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  return true;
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
  on_surface_ = false;
  last_surface_ = nullptr;
}

void WindowDisplay::upload(const uint8_t* screen, const DacValues& dac) {
  if (on_surface_) {
    screen_to_argb(screen, dac_argb(dac), picture_.data(), screen_width * 4);
    return;
  }
  if (!texture_)
    return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    screen_to_argb(screen, dac_argb(dac), pixels, pitch);
    SDL_UnlockTexture(texture_);
  }
}

void WindowDisplay::show() {
  if (on_surface_)
    show_on_surface();
  else if (renderer_)
    show_by_renderer();
}

void WindowDisplay::show_on_surface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after a resize
  if (!surface || !argb_layout(surface->format->format))
    return;
  bool whole = whole_window_ || surface != last_surface_;
  PixelRect rect = letterbox_rect(surface->w, surface->h);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
    return;
  if (whole)
    SDL_FillRect(surface, nullptr, 0);
  scale_picture(picture_.data(), surface->pixels, surface->pitch, rect);
  if (SDL_MUSTLOCK(surface))
    SDL_UnlockSurface(surface);
  SDL_Rect changed{rect.x, rect.y, rect.w, rect.h};
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  last_surface_ = surface;
  whole_window_ = false;
}

void WindowDisplay::show_by_renderer() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  PixelRect rect = letterbox_rect(width, height);
  SDL_Rect target{rect.x, rect.y, rect.w, rect.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void WindowDisplay::enter_fullscreen() {
  int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode desktop{};
  std::vector<SDL_DisplayMode> modes;
  std::vector<ModeSize> sizes;
  if (display >= 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
      SDL_DisplayMode mode{};
      if (SDL_GetDisplayMode(display, i, &mode) == 0) {
        modes.push_back(mode);
        sizes.push_back({mode.w, mode.h, mode.refresh_rate});
      }
    }
  }
  int chosen = seventy_hertz_mode(sizes, {desktop.w, desktop.h, desktop.refresh_rate});
  if (chosen >= 0 && SDL_SetWindowDisplayMode(window_, &modes[chosen]) == 0 &&
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
    return;
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowDisplay::toggle_fullscreen() {
  if (!is_open())
    return;
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  enter_fullscreen();
}

void WindowDisplay::show_paused(bool paused) {
  if (is_open())
    SDL_SetWindowTitle(window_, paused ? paused_title : title);
}

bool StillPointer::visible(uint64_t now_ns, int x, int y) {
  if (!seen_ || x != x_ || y != y_) {
    seen_ = true;
    x_ = x;
    y_ = y;
    moved_ns_ = now_ns;
  }
  return now_ns - moved_ns_ < still_ns;
}

// SDL hides the pointer over its own windows only; elsewhere the desktop's stays.
void WindowDisplay::update_pointer(uint64_t now_ns) {
  if (!is_open())
    return;
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  bool moving = pointer_.visible(now_ns, x, y);
  bool show = moving && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
  if (show == pointer_shown_)
    return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  pointer_shown_ = show;
}

void WindowDisplay::show_paused_at(const std::string& where) {
  if (is_open())
    SDL_SetWindowTitle(window_, (std::string(title) + " (paused at " + where +
                                 ": Space resumes, comma and full stop step)")
                                    .c_str());
}

void WindowDisplay::show_note(const std::string& note) {
  if (is_open())
    SDL_SetWindowTitle(window_,
                       note.empty() ? title : (std::string(title) + " (" + note + ")").c_str());
}

int WindowDisplay::refresh_hz() const {
  if (!is_open())
    return 0;
  SDL_DisplayMode mode{};
  bool own_mode =
      (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN;
  if (own_mode && SDL_GetWindowDisplayMode(window_, &mode) == 0)
    return mode.refresh_rate;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
    return mode.refresh_rate;
  return 0;
}

std::string WindowDisplay::renderer_name() const {
  if (on_surface_)
    return "software (window surface)";
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0)
    return "none";
  return info.name;
}

}  // namespace window
