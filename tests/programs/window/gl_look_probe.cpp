// Draws test pictures in the window through OpenGL, reads each back from the framebuffer and sets
// it beside the software renderer's picture at the same size. One line a picture and look:
//   <picture> <look> <window>x<its height> <picture>x<its height> <GL mean level>
//   <software mean level> <mean difference> <share of channels more than 12 levels apart>
//   <brightest channel outside the picture>
// on standard output; "opengl: no" and exit code 3 where the window does not draw with OpenGL.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/pc_layout.h"
#include "programs/look/look.h"
#include "programs/window/window_display.h"

namespace {

struct Picture {
  const char* name;
  std::vector<uint8_t> screen = std::vector<uint8_t>(screen_bytes);
  window::DacValues dac{};
};

// A grey ramp and a coloured one, dithered in checkers; lone dots on black; bright bars
// between dark ones; each with a palette of its own.
std::vector<Picture> pictures() {
  std::vector<Picture> all(3);
  all[0].name = "dithered-ramps";
  for (int i = 0; i < 128; ++i) {
    all[0].dac[i * 3] = all[0].dac[i * 3 + 1] = all[0].dac[i * 3 + 2] = static_cast<uint8_t>(i / 2);
    all[0].dac[(128 + i) * 3] = static_cast<uint8_t>(i / 2);
    all[0].dac[(128 + i) * 3 + 1] = static_cast<uint8_t>(63 - i / 2);
    all[0].dac[(128 + i) * 3 + 2] = 20;
  }
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      int step = x * 127 / (screen_width - 1);
      int base = y < screen_height / 2 ? 0 : 128;
      int dithered = std::min(step + ((x + y) & 1), 127);
      all[0].screen[y * screen_width + x] = static_cast<uint8_t>(base + dithered);
    }
  }
  all[1].name = "dots-on-black";
  all[1].dac[3] = all[1].dac[4] = all[1].dac[5] = 63;
  all[1].dac[6] = 63;
  all[1].dac[10] = 63;
  for (int y = 3; y < screen_height; y += 11) {
    for (int x = 5; x < screen_width; x += 17)
      all[1].screen[y * screen_width + x] = static_cast<uint8_t>(1 + (x + y) % 3);
  }
  all[2].name = "bars";
  all[2].dac[3] = 60;
  all[2].dac[4] = 52;
  all[2].dac[5] = 10;
  all[2].dac[6] = 4;
  all[2].dac[7] = 8;
  all[2].dac[8] = 30;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x)
      all[2].screen[y * screen_width + x] = static_cast<uint8_t>((y / 7 + x / 40) % 2 ? 1 : 2);
  }
  return all;
}

double mean_level(const std::vector<uint32_t>& pixels) {
  double sum = 0;
  for (uint32_t p : pixels)
    sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
  return pixels.empty() ? 0 : sum / (3.0 * pixels.size());
}

void settle(window::WindowDisplay& display) {
  for (int i = 0; i < 20; ++i) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    display.show();
    SDL_Delay(10);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "gl_look_probe: %s\n", SDL_GetError());
    return 1;
  }
  window::WindowDisplay display;
  std::string error;
  if (!display.open({}, &error)) {
    std::fprintf(stderr, "gl_look_probe: %s\n", error.c_str());
    SDL_Quit();
    return 1;
  }
  if (!display.draws_with_opengl()) {
    std::printf("opengl: no\n");
    display.close();
    SDL_Quit();
    return 3;
  }
  // The sizes to draw at, as WIDTHxHEIGHT arguments; the window's own without any.
  std::vector<std::pair<int, int>> sizes;
  for (int i = 1; i < argc; ++i) {
    int w = 0, h = 0;
    if (std::sscanf(argv[i], "%dx%d", &w, &h) == 2)
      sizes.push_back({w, h});
  }
  if (sizes.empty())
    sizes.push_back({0, 0});
  look::LookRenderer software;
  for (auto [w, h] : sizes) {
    if (w > 0) {
      SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), w, h);
    }
    for (const Picture& picture : pictures()) {
      for (look::Look look : {look::Look::crt, look::Look::sharp}) {
        display.set_look(look);
        display.upload(picture.screen.data(), picture.dac);
        settle(display);
        window::PixelRect size, rect;
        std::vector<uint32_t> whole = display.draw_and_read(&size, &rect);
        // The picture's rectangle, and the brightest channel of the bars around it.
        std::vector<uint32_t> drawn;
        int bars = 0;
        for (int y = 0; y < size.h && !whole.empty(); ++y) {
          for (int x = 0; x < size.w; ++x) {
            uint32_t p = whole[static_cast<size_t>(y) * size.w + x];
            if (x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h)
              drawn.push_back(p);
            else
              bars = std::max({bars, int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)});
          }
        }
        std::vector<uint32_t> model(drawn.size());
        if (!drawn.empty())
          software.render(look, picture.screen.data(), picture.dac, rect.w, rect.h, model.data(),
                          static_cast<size_t>(rect.w) * 4);
        double difference = 0;
        size_t far = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
          for (int shift : {16, 8, 0}) {
            int d = std::abs(int((drawn[i] >> shift) & 255) - int((model[i] >> shift) & 255));
            difference += d;
            far += d > 12;
          }
        }
        size_t channels = drawn.size() * 3;
        std::printf("%s %s %dx%d %dx%d %.2f %.2f %.3f %.5f %d\n", picture.name,
                    look::look_name(look), size.w, size.h, rect.w, rect.h, mean_level(drawn),
                    mean_level(model), channels ? difference / channels : 0.0,
                    channels ? double(far) / channels : 0.0, bars);
      }
    }
  }
  display.close();
  SDL_Quit();
  return 0;
}
