// Software OpenGL implementations by the names they give themselves.
#include "platform/window/renderer_choice.h"

#include <algorithm>
#include <cctype>

namespace window {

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
