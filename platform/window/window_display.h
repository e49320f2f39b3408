// The window that stands in for the VGA monitor: the 320 x 200 screen through the DAC palette,
// 4:3, nearest-neighbour scaled. It exists only while the machine is in mode 13h. Converting a
// picture and showing it are separate steps, so that a present can wait for the display's vblank
// while the demo draws on. Drawn either by an SDL renderer through a streaming texture or, in
// software on a 32-bit window surface, by scaling straight into that surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/screen_colours.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace window {

struct DisplaySetup {
  bool fullscreen = false;
  bool software = false;  // SDL's software renderer on an unaccelerated window surface
  bool vsync = false;     // ask the renderer to wait for the display's vblank on each present
};

class WindowDisplay {
 public:
  WindowDisplay() = default;
  ~WindowDisplay() { close(); }
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  // Opens the window (SDL video must be initialised). False with SDL's reason on failure.
  bool open(const DisplaySetup& setup, std::string* error);
  void close();
  bool is_open() const { return window_ != nullptr; }

  // Converts the screen bytes through the DAC's 6-bit colours, ready for show().
  void upload(const uint8_t* screen, const DacValues& dac);
  // Shows the picture last uploaded, letterboxed. With vsync this returns after the display's
  // next vblank.
  void show();
  // The window's contents were lost (exposed): the next show() draws all of it, bars included.
  void contents_lost() { whole_window_ = true; }
  // Between a resizable window and fullscreen: a 70 Hz display mode when the display offers one,
  // else fullscreen at the desktop's own mode.
  void toggle_fullscreen();

  // The window's title says whether the demo is paused.
  void show_paused(bool paused);
  // Paused, and where: `where` names the retrace and the scene.
  void show_paused_at(const std::string& where);

  // The refresh rate of the display mode the window is shown in, in hertz; 0 when unknown.
  int refresh_hz() const;
  // SDL's name for the renderer in use ("software", "opengl", ...).
  std::string renderer_name() const;

 private:
  void enter_fullscreen();
  bool open_renderer(const DisplaySetup& setup);
  void show_on_surface();
  void show_by_renderer();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool on_surface_ = false;              // drawn straight into the window surface
  std::vector<uint32_t> picture_;        // the converted picture, for the surface
  SDL_Surface* last_surface_ = nullptr;  // the surface drawn last, to notice a new one
  bool whole_window_ = true;
};

}  // namespace window
