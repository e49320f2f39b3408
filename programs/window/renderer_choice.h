// Which SDL renderer draws the window. Where the only OpenGL is one that rasterises on the CPU
// (Mesa's llvmpipe or softpipe, for instance), SDL's own software renderer on an unaccelerated
// window surface costs a fraction of the CPU time and memory of going through that OpenGL. Which
// OpenGL that is, is asked in the window's own process once SDL's video is up.
#pragma once

#include <optional>
#include <string>

#include "programs/window/window_options.h"

namespace window {

// The GL_RENDERER string of the OpenGL SDL would use, from a hidden 1 x 1 window's context;
// empty when there is none to be had. On an X server that offers no direct rendering (DRI3 or
// DRI2: Xvfb, Xvnc, a forwarded display) no OpenGL could draw on a graphics card, so none is
// loaded: a software one maps tens of megabytes that would stay with the demo to its end.
std::optional<std::string> opengl_renderer();

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
bool is_software_opengl(const std::string& gl_renderer);

// Whether to draw with SDL's software renderer: as forced, or automatically when the machine's
// OpenGL is a software one or there is none (`gl_renderer` empty).
bool use_software_renderer(RendererChoice choice, const std::optional<std::string>& gl_renderer);

}  // namespace window
