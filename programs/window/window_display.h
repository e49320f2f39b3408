// The window that stands in for the VGA monitor: the 320 x 200 screen through the DAC palette,
// 4:3, drawn in one of the two looks (sharp-bilinear pixels or the CRT) at the window's size. It
// exists only while the machine is in mode 13h. Converting a picture and showing it are separate
// steps, so that a present can wait for the display's vblank while the demo draws on. The look is
// drawn by OpenGL where the window is accelerated (the CRT look by a shader at the window's
// pixels), else in software at the picture's size, then shown either by an SDL renderer through a
// streaming texture or by copying it into a 32-bit window surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "programs/look/look.h"
#include "programs/window/gl_look.h"
#include "programs/window/window_picture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace window {

// What the presenter needs of a display: a picture converted ahead of time, shown later.
class PictureDisplay {
 public:
  // Converts the screen bytes through the DAC's 6-bit colours, ready for show().
  virtual void upload(const uint8_t* screen, const DacValues& dac) = 0;
  // Shows the picture last uploaded. With vsync this returns after the display's next vblank.
  virtual void show() = 0;
  // The display's contents were lost (exposed): the next show() draws all of it.
  virtual void contents_lost() = 0;
  // The look pictures are drawn in from the next upload() on.
  virtual void set_look(look::Look look) = 0;
  virtual look::Look look() const = 0;

 protected:
  ~PictureDisplay() = default;
};

// A display mode, for the choice of the fullscreen one: the VGA's own 70 Hz when the display
// offers it, so that every retrace is shown exactly once.
struct ModeSize {
  int width = 0;
  int height = 0;
  int refresh_hz = 0;  // as SDL reports it: whole hertz, 0 when unknown
};

// The refresh rate a display mode needs to show each of the VGA's 70.086 retraces once.
constexpr int vga_refresh_hz = 70;

// The index in `modes` of the 70 Hz mode to use in fullscreen: the desktop's size if there is one
// at 70 Hz, else the largest 70 Hz mode at least 320 x 200; -1 when there is none.
int seventy_hertz_mode(const std::vector<ModeSize>& modes, const ModeSize& desktop);

// The mouse pointer over the window, which the demo has no use for: shown while it moves, hidden
// once it has stood still for a while.
class StillPointer {
 public:
  static constexpr uint64_t still_ns = 2'000'000'000;
  // The pointer stands at (x, y) at `now_ns` (any monotonic clock); whether it is to be seen.
  bool visible(uint64_t now_ns, int x, int y);

 private:
  bool seen_ = false;
  int x_ = 0;
  int y_ = 0;
  uint64_t moved_ns_ = 0;
};

struct DisplaySetup {
  bool fullscreen = false;
  // SDL's software renderer on an unaccelerated window surface; otherwise OpenGL draws the look,
  // or where it cannot, SDL's accelerated renderer shows the look drawn in software.
  bool software = false;
  bool vsync = false;  // ask the renderer to wait for the display's vblank on each present
  look::Look look = look::Look::crt;
};

class WindowDisplay : public PictureDisplay {
 public:
  WindowDisplay() = default;
  ~WindowDisplay() { close(); }
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  // Opens the window (SDL video must be initialised). False with SDL's reason on failure.
  bool open(const DisplaySetup& setup, std::string* error);
  void close();
  bool is_open() const { return window_ != nullptr; }

  void upload(const uint8_t* screen, const DacValues& dac) override;
  // Letterboxed; after contents_lost(), the bars are drawn again too.
  void show() override;
  void contents_lost() override { whole_window_ = true; }
  void set_look(look::Look look) override { look_ = look; }
  look::Look look() const override { return look_; }
  // Between a resizable window and fullscreen: a 70 Hz display mode when the display offers one,
  // else fullscreen at the desktop's own mode.
  void toggle_fullscreen();

  // The window's title says whether the demo is paused.
  void show_paused(bool paused);
  // Shows or hides the mouse pointer over the window as StillPointer says, at host time
  // `now_ns`; in fullscreen it stays hidden.
  void update_pointer(uint64_t now_ns);
  // Paused, and where: `where` names the time, the chapter and the retrace.
  void show_paused_at(const std::string& where);
  // A note in the title while the demo runs (the time and chapter a seek landed on); "" for none.
  void show_note(const std::string& note);

  // The refresh rate of the display mode the window is shown in, in hertz; 0 when unknown.
  int refresh_hz() const;
  // SDL's name for the renderer in use ("software", "opengl", ...); "opengl shader" where
  // OpenGL draws the look itself.
  std::string renderer_name() const;
  bool draws_with_opengl() const { return gl_context_ != nullptr; }
  // Where OpenGL draws the look: draws the picture last uploaded as show() would, without
  // presenting it, and reads the whole framebuffer back (0xFFRRGGBB from the top row down; its
  // size in `size`'s w and h, the picture's letterbox rectangle in `rect`). Empty on the other
  // paths.
  std::vector<uint32_t> draw_and_read(PixelRect* size, PixelRect* rect);

 private:
  void enter_fullscreen();
  bool open_renderer(const DisplaySetup& setup);
  // An OpenGL context and the look's shaders in it; false with the reason, nothing left open.
  bool open_gl(const DisplaySetup& setup, std::string* why);
  void close_gl();
  void draw_by_gl(PixelRect* rect, int* height);
  void show_by_gl();
  void show_on_surface();
  void show_by_renderer();
  // Draws the picture last uploaded in the look at `rect`'s size into frame_.
  void draw_frame(const PixelRect& rect);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  void* gl_context_ = nullptr;  // SDL_GLContext, where OpenGL draws the look
  GlLook gl_;
  bool on_surface_ = false;  // copied straight into the window surface
  look::Look look_ = look::Look::crt;
  look::LookRenderer looks_;
  std::vector<uint8_t> screen_ = std::vector<uint8_t>(screen_bytes);  // as last uploaded
  DacValues dac_{};
  std::vector<uint32_t> frame_;  // the picture drawn in the look, frame_size_'s pixels
  PixelRect frame_size_;         // its w and h; frame_look_ its look
  look::Look frame_look_ = look::Look::crt;
  bool frame_drawn_ = false;         // frame_ shows the picture last uploaded
  look::CrtRenderer::Rows unshown_;  // rows of frame_ drawn anew since the last show
  int texture_width_ = 0;
  int texture_height_ = 0;
  SDL_Surface* last_surface_ = nullptr;  // the surface drawn last, to notice a new one
  bool whole_window_ = true;
  StillPointer pointer_;
  bool pointer_shown_ = true;  // as SDL has it, across windows
};

}  // namespace window
