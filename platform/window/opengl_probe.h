// What OpenGL the window would draw with, asked in the window's own process once SDL's video is
// up: a hidden 1 x 1 window with a context of its own says its GL_RENDERER.
#pragma once

#include <optional>
#include <string>

namespace window {

// The GL_RENDERER string of the OpenGL SDL would use; empty when there is none to be had. On an
// X server that offers no direct rendering (DRI3 or DRI2: Xvfb, Xvnc, a forwarded display), no
// OpenGL on this machine could draw on a graphics card, so none is loaded: a software one maps
// tens of megabytes that would stay with the demo to its end.
std::optional<std::string> opengl_renderer();

}  // namespace window
