// The window that stands in for the VGA monitor: the 320 x 200 screen through the DAC palette,
// 4:3, nearest-neighbour scaled. It exists only while the machine is in mode 13h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace window {

class WindowDisplay {
 public:
  WindowDisplay() = default;
  ~WindowDisplay() { close(); }
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  // Opens the window (SDL video must be initialised). False with SDL's reason on failure.
  bool open(std::string* error);
  void close();
  bool is_open() const { return window_ != nullptr; }

  // Shows the screen bytes through the DAC's 6-bit colours; returns at once (no vsync), so the
  // display's own refresh shows whichever retrace's picture came last.
  void present(const uint8_t* screen, const std::array<uint8_t, 768>& dac);
  // Between a resizable window and desktop fullscreen.
  void toggle_fullscreen();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace window
