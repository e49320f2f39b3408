// pointer_shown: says on standard output whether the X server's mouse pointer, where it stands,
// is "shown" (any pixel of its image not transparent) or "hidden"; exit code 1 without a display.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("pointer_shown: cannot open the display\n", stderr);
    return 1;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  bool shown = false;
  for (int i = 0; image && i < image->width * image->height && !shown; ++i)
    shown = (image->pixels[i] >> 24) != 0;  // ARGB, alpha in the top byte
  std::puts(shown ? "shown" : "hidden");
  if (image)
    XFree(image);
  XCloseDisplay(display);
  return 0;
}
