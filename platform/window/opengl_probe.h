// What OpenGL the machine has, asked of a hidden window in a child process before the window
// opens: loading a software OpenGL maps tens of megabytes that would otherwise stay with the demo.
#pragma once

#include <optional>
#include <string>

namespace window {

// The GL_RENDERER string of the OpenGL SDL would use; empty when there is no OpenGL to be had.
// Call before SDL is initialised: the child must not share the parent's display connection.
std::optional<std::string> opengl_renderer();

}  // namespace window
