// The X server's extensions by a short connection of our own (SDL's stays open, so the server
// does not reset when this one leaves), then a hidden window and context through SDL; software
// OpenGL implementations by the names they give themselves.
#include "programs/window/renderer_choice.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace window {
namespace {

constexpr unsigned gl_renderer_name = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned name);

bool renders_directly() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0)
    return true;  // other drivers are asked for their OpenGL straight away
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return false;
  int opcode = 0;
  int event = 0;
  int error = 0;
  bool direct = XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
                XQueryExtension(display, "DRI2", &opcode, &event, &error);
  XCloseDisplay(display);
  return direct;
}

}  // namespace

std::optional<std::string> opengl_renderer() {
  if (!renders_directly())
    return std::nullopt;
  std::optional<std::string> name;
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
  if (context) {
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string ? get_string(gl_renderer_name) : nullptr;
    if (text && *text)
      name = reinterpret_cast<const char*>(text);
    SDL_GL_DeleteContext(context);
  }
  if (probe)
    SDL_DestroyWindow(probe);
  return name;
}

bool is_software_opengl(const std::string& gl_renderer) {
  std::string name = gl_renderer;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Mesa's llvmpipe, softpipe and swrast ("Software Rasterizer"), Windows' "GDI Generic",
  // Apple's "Apple Software Renderer".
  static const char* const software_names[] = {
      "llvmpipe", "softpipe", "software rasterizer", "gdi generic", "software renderer", "swrast"};
  for (const char* software : software_names) {
    if (name.find(software) != std::string::npos)
      return true;
  }
  return false;
}

bool use_software_renderer(RendererChoice choice, const std::optional<std::string>& gl_renderer) {
  if (choice != RendererChoice::automatic)
    return choice == RendererChoice::software;
  return !gl_renderer || is_software_opengl(*gl_renderer);
}

}  // namespace window
