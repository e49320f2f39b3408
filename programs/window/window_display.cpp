// The SDL window and what draws it: OpenGL where the window is accelerated and a context with the
// look's shaders is to be had; else the look drawn at the picture's size, then copied into a
// 32-bit RGB window surface, only the picture's rectangle sent to the display unless the surface is
// new or was lost, or an SDL renderer and a streaming texture without blending, shown 1:1.
#include "programs/window/window_display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc/pc_layout.h"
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

// Matching an RGB888 window spares SDL a conversion. Both answers have the byte layout of frame_,
// so its rows upload unchanged either way.
uint32_t texture_format(SDL_Window* window) {
  if (SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888)
    return SDL_PIXELFORMAT_RGB888;
  return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

// Choosing among the display's modes by size, at the VGA's rate only.
int seventy_hertz_mode(const std::vector<ModeSize>& modes, const ModeSize& desktop) {
  // Stays -1 when no mode has the VGA's rate and room for the whole screen; enter_fullscreen()
  // then takes the desktop's own mode.
  int best = -1;
  long best_area = 0;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const ModeSize& mode = modes[i];
    if (mode.refresh_hz != vga_refresh_hz || mode.width < screen_width ||
        mode.height < screen_height) {
      continue;
    }
    // The desktop's size wins at once, even over a larger mode met earlier in the list.
    if (mode.width == desktop.width && mode.height == desktop.height)
      return static_cast<int>(i);
    long area = static_cast<long>(mode.width) * mode.height;
    // Strictly greater, so the first of several modes with equal area is kept. If neither is the
    // desktop's size, 800 x 600 (480000) replaces 640 x 480 (307200).
    if (area > best_area) {
      best = static_cast<int>(i);
      best_area = area;
    }
  }
  return best;
}

// Works down a ladder until something can draw: an OpenGL context, an accelerated SDL renderer,
// then a nested call with `software` set, which tries the window surface and after it SDL's
// software renderer. If the window is open already, `setup` is ignored and the result is true.
// When nothing works the window is closed again and `error` says why.
bool WindowDisplay::open(const DisplaySetup& setup, std::string* error) {
  if (is_open())
    return true;
  // SDL reads these hints when it creates the renderer and its textures, so they have to be set
  // before either exists.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, setup.vsync ? "1" : "0");
  // Without this the software window surface would itself go through OpenGL.
  if (setup.software)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!setup.software) {
    flags |= SDL_WINDOW_OPENGL;
    // OpenGL ES 2.0 first (what the page's WebGL is), asked before the window is made: with EGL
    // the window's configuration depends on it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  }
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, default_width,
                             default_height, flags);
  std::string why;
  // Some systems refuse a window with the OpenGL flag. A plain one still serves an SDL renderer,
  // and `why` keeps the first error for the message below.
  if (!window_ && !setup.software) {
    why = SDL_GetError();
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, default_width,
                               default_height, flags & ~SDL_WINDOW_OPENGL);
  }
  SDL_Surface* surface = window_ && setup.software ? SDL_GetWindowSurface(window_) : nullptr;
  // A surface in another pixel layout is passed over, because show_on_surface() copies frame_ into
  // it byte for byte.
  on_surface_ = surface && argb_layout(surface->format->format);
  look_ = setup.look;
  frame_drawn_ = false;
  bool opengl_window = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL);
  // The ES attributes set above would otherwise still apply to a context that SDL's own renderer
  // creates.
  if (!setup.software && !opengl_window)
    SDL_GL_ResetAttributes();
  if (window_ && !setup.software && (!opengl_window || !open_gl(setup, &why)))
    std::fprintf(stderr, "velmarin: the look is drawn in software: no OpenGL for it (%s)\n",
                 why.c_str());
  // The nested call has `software` set, so it cannot enter this branch again and the recursion
  // ends after one step.
  if (!on_surface_ && !gl_context_ && window_ && !setup.software && !open_renderer(setup)) {
    // No accelerated renderer either: the software one on the window surface.
    close();
    DisplaySetup unaccelerated = setup;
    unaccelerated.software = true;
    return open(unaccelerated, error);
  }
  // The order of the tests matters: open_renderer() runs only when nothing else draws and there is
  // a window to give it.
  if (!on_surface_ && !gl_context_ && !renderer_ && (!window_ || !open_renderer(setup))) {
    *error = std::string("cannot open the window: ") + SDL_GetError();
    close();
    return false;
  }
  // A new window holds nothing of ours, so the first show on a surface must paint the bars around
  // the picture as well.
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
  texture_width_ = texture_height_ = 0;
  return renderer_ != nullptr;
}

// The OpenGL ES 2.0 context asked for in open(), else the desktop's default one. Where neither
// draws, SDL's attributes go back to their defaults for its own renderer.
bool WindowDisplay::open_gl(const DisplaySetup& setup, std::string* why) {
  gl_context_ = SDL_GL_CreateContext(window_);
  if (!gl_context_) {
    SDL_GL_ResetAttributes();
    // The reset also drops the double buffering asked for in open(), so it is requested again
    // before the second try.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    gl_context_ = SDL_GL_CreateContext(window_);
  }
  if (!gl_context_) {
    *why = SDL_GetError();
    SDL_GL_ResetAttributes();
    return false;
  }
  if (!gl_.init(why)) {
    // Leaves gl_context_ null, which is how open() and show() know to draw by another way.
    close_gl();
    SDL_GL_ResetAttributes();
    return false;
  }
  SDL_GL_SetSwapInterval(setup.vsync ? 1 : 0);
  return true;
}

void WindowDisplay::close_gl() {
  if (!gl_context_)
    return;
  // gl_ has to release its objects while the context they belong to is current, and before that
  // context is deleted.
  SDL_GL_MakeCurrent(window_, gl_context_);
  gl_.release();
  SDL_GL_DeleteContext(gl_context_);
  gl_context_ = nullptr;
}

// Goes from the dependent to what it depends on: context and texture, then renderer, then window.
// The pointers are cleared, so a second close() finds nothing to destroy. last_surface_ is cleared
// too, or a later window's surface at the same address would pass for one already painted.
void WindowDisplay::close() {
  close_gl();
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

// The look is drawn here, ahead of the present, at the size the picture has now; show() draws it
// again only when the window's size has changed in between.
void WindowDisplay::upload(const uint8_t* screen, const DacValues& dac) {
  // The picture is kept even with no window open, and clearing frame_drawn_ makes the next
  // draw_frame() render it rather than reuse the old frame.
  std::copy_n(screen, screen_bytes, screen_.begin());
  dac_ = dac;
  frame_drawn_ = false;
  if (!is_open())
    return;
  int width = 0, height = 0;
  if (gl_context_) {
    gl_.upload(screen_.data(), dac_);
    if (look_ == look::Look::crt)
      return;  // drawn by the shader at show()
    SDL_GL_GetDrawableSize(window_, &width, &height);
  } else if (!on_surface_) {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    width = surface->w;
    height = surface->h;
  }
  draw_frame(letterbox_rect(width, height));
}

void WindowDisplay::draw_frame(const PixelRect& rect) {
  // The rectangle's position is left out on purpose: frame_ is relative to the picture's corner,
  // so a picture that only moved needs no new drawing.
  if (frame_drawn_ && frame_look_ == look_ && frame_size_.w == rect.w && frame_size_.h == rect.h)
    return;
  frame_size_ = {0, 0, rect.w, rect.h};
  frame_look_ = look_;
  frame_drawn_ = true;
  if (rect.w <= 0 || rect.h <= 0)
    return;
  frame_.resize(static_cast<size_t>(rect.w) * rect.h);
  look::CrtRenderer::Rows drawn = looks_.render(look_, screen_.data(), dac_, rect.w, rect.h,
                                                frame_.data(), static_cast<size_t>(rect.w) * 4);
  // Rows run from `first` up to but not including `end`; an empty range means the look changed
  // nothing in frame_.
  if (drawn.first >= drawn.end)
    return;
  // Several uploads can come before one show, so their rows add up: 10 to 20 followed by 50 to 60
  // leaves 10 to 60 unshown. An empty range is replaced, not merged, since its 0 would pull the
  // start to the top row.
  if (unshown_.first >= unshown_.end)
    unshown_ = drawn;
  unshown_ = {std::min(unshown_.first, drawn.first), std::max(unshown_.end, drawn.end)};
}

void WindowDisplay::show() {
  if (gl_context_)
    show_by_gl();
  else if (on_surface_)
    show_on_surface();
  else if (renderer_)
    show_by_renderer();
}

// Draws into the back buffer without swapping, so that show_by_gl() can present the result and
// draw_and_read() can read it.
void WindowDisplay::draw_by_gl(PixelRect* rect, int* height) {
  int width = 0;
  SDL_GL_GetDrawableSize(window_, &width, height);
  *rect = letterbox_rect(width, *height);
  gl_.clear(width, *height);
  if (look_ == look::Look::crt) {
    gl_.draw_crt(*rect, *height);
    return;
  }
  // Must be compared before draw_frame(), which sets frame_look_ to the current look.
  bool new_look = frame_look_ != look_;
  draw_frame(*rect);
  look::CrtRenderer::Rows rows = new_look ? look::CrtRenderer::Rows{0, rect->h} : unshown_;
  unshown_ = {0, 0};
  gl_.draw_picture(frame_.data(), rows.first, rows.end, *rect, *height);
}

void WindowDisplay::show_by_gl() {
  PixelRect rect;
  int height = 0;
  draw_by_gl(&rect, &height);
  SDL_GL_SwapWindow(window_);
}

// Reads the pixels before any swap, since the back buffer's contents are undefined after one.
// Without an OpenGL context the result is empty, and `size` and `rect` are left untouched.
std::vector<uint32_t> WindowDisplay::draw_and_read(PixelRect* size, PixelRect* rect) {
  if (!gl_context_)
    return {};
  int height = 0;
  draw_by_gl(rect, &height);
  *size = {0, 0, 0, height};
  SDL_GL_GetDrawableSize(window_, &size->w, &size->h);
  return gl_.read(*size, height);
}

void WindowDisplay::show_on_surface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after a resize
  if (!surface || !argb_layout(surface->format->format))
    return;
  bool whole = whole_window_ || surface != last_surface_;
  PixelRect rect = letterbox_rect(surface->w, surface->h);
  // Returning here leaves unshown_ and whole_window_ as they are, so the next show still sends
  // what this one could not.
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
    return;
  if (whole)
    SDL_FillRect(surface, nullptr, 0);
  draw_frame(rect);
  // Only the rows the look drew anew since the last show, unless the surface needs all.
  look::CrtRenderer::Rows rows = whole ? look::CrtRenderer::Rows{0, rect.h} : unshown_;
  unshown_ = {0, 0};
  // The address of the picture's top left pixel, at 4 bytes a pixel: a rectangle at x 160, y 0
  // starts 640 bytes in. Rows are copied one at a time because the surface's pitch may be wider
  // than the picture.
  uint8_t* base = static_cast<uint8_t*>(surface->pixels) +
                  static_cast<long>(rect.y) * surface->pitch + rect.x * 4;
  for (int y = rows.first; y < rows.end; ++y)
    std::memcpy(base + static_cast<long>(y) * surface->pitch,
                &frame_[static_cast<size_t>(y) * rect.w], static_cast<size_t>(rect.w) * 4);
  if (SDL_MUSTLOCK(surface))
    SDL_UnlockSurface(surface);
  // The rows count from the picture's top, the update from the window's: with rect.y 60, rows 10
  // to 20 become a strip at y 70, 10 tall.
  SDL_Rect changed{rect.x, rect.y + rows.first, rect.w, rows.end - rows.first};
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else if (changed.h > 0)
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  last_surface_ = surface;
  whole_window_ = false;
}

void WindowDisplay::show_by_renderer() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  PixelRect rect = letterbox_rect(width, height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // The back buffer is not kept across a present, so bars and picture are drawn each time; only
  // the texture carries unchanged rows over.
  SDL_RenderClear(renderer_);
  if (rect.w > 0 && rect.h > 0) {
    draw_frame(rect);
    look::CrtRenderer::Rows rows = unshown_;
    unshown_ = {0, 0};
    // A new texture holds no picture, so every row is sent to it, not just the unshown ones. If
    // its creation fails, texture_ stays null and the next show tries again.
    if (!texture_ || texture_width_ != rect.w || texture_height_ != rect.h) {
      rows = {0, rect.h};
      if (texture_)
        SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, texture_format(window_), SDL_TEXTUREACCESS_STREAMING,
                                   rect.w, rect.h);
      if (texture_)
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
      texture_width_ = rect.w;
      texture_height_ = rect.h;
    }
    SDL_Rect target{rect.x, rect.y, rect.w, rect.h};
    SDL_Rect fresh{0, rows.first, rect.w, rows.end - rows.first};
    // With no fresh rows the texture already holds the picture and is shown as it is. If the
    // upload fails the copy is left out and the window stays black for this present.
    bool ready =
        texture_ &&
        (fresh.h <= 0 || SDL_UpdateTexture(texture_, &fresh, &frame_[size_t(rows.first) * rect.w],
                                           rect.w * 4) == 0);
    if (ready)
      SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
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
        // Both lists grow together, so a mode SDL cannot describe leaves no gap and the index
        // chosen from `sizes` also fits `modes`.
        modes.push_back(mode);
        sizes.push_back({mode.w, mode.h, mode.refresh_rate});
      }
    }
  }
  int chosen = seventy_hertz_mode(sizes, {desktop.w, desktop.h, desktop.refresh_rate});
  // The mode must be set before the switch to fullscreen. If there is none, or either step fails,
  // the window covers the desktop at its current mode instead.
  if (chosen >= 0 && SDL_SetWindowDisplayMode(window_, &modes[chosen]) == 0 &&
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
    return;
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowDisplay::toggle_fullscreen() {
  if (!is_open())
    return;
  // SDL's desktop fullscreen flag includes this bit, so the test catches both kinds of fullscreen.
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

// The first call counts as a movement, so the pointer starts out visible. It stays so until
// still_ns have passed at one position, and any change of x or y starts the wait afresh.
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
  // In fullscreen the pointer is hidden even while it moves. SDL is called only when the answer
  // differs from the last one.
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
  // An empty note brings the plain title back.
  if (is_open())
    SDL_SetWindowTitle(window_,
                       note.empty() ? title : (std::string(title) + " (" + note + ")").c_str());
}

int WindowDisplay::refresh_hz() const {
  if (!is_open())
    return 0;
  SDL_DisplayMode mode{};
  // The desktop fullscreen value is the fullscreen bit plus another, so masking with it and
  // comparing with the plain bit is true only for a window with a display mode of its own.
  // Otherwise the rate is that of the display the window is on.
  bool own_mode =
      (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN;
  if (own_mode && SDL_GetWindowDisplayMode(window_, &mode) == 0)
    return mode.refresh_rate;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
    return mode.refresh_rate;
  // 0 stands for an unknown rate, as it does when the window is closed.
  return 0;
}

std::string WindowDisplay::renderer_name() const {
  if (on_surface_)
    return "software (window surface)";
  if (gl_context_)
    return "opengl shader";
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0)
    return "none";
  return info.name;
}

}  // namespace window
