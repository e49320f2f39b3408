#include "tools/art/opening_finale/night_city.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "tools/art/common/noise.h"
#include "tools/art/common/vec3.h"

namespace art {

namespace {

constexpr double moon_row = 15.0, moon_radius = 10.0;
// Stars and the moon's halo stay above this row, clear of the ball letters' band.
constexpr int star_floor = ball_band_top - 5;

enum class Roof : uint8_t { flat, stepped, pyramid, spire, mast };

struct Building {
  int left, right;  // columns, inclusive
  int top;          // first row of the wall
  Roof roof;
  int depth;  // 0 the front towers, 1 the middle row, 2 the far row: farther is hazier and lower
  uint32_t seed;
  int needle = 0;          // spires and masts: the row of the needle's tip
  bool lit_crown = false;  // floodlit lamps along the roof-line above the wall's first row
};

// The sign slung between the two end towers: a steel frame of rail_rows rows above and below the
// letters' rows, its black face the band itself, fixed at each end to a post on a tower's face.
constexpr int rail_rows = 3;
constexpr int sign_top = ball_band_top - rail_rows, sign_bottom = letter_bottom + rail_rows;
constexpr int sign_left = left_cover_right - 4, sign_right = right_cover_left + 4;

// Two towers stand over the ends of the ball letters' band, a stepped one on the left and a
// pyramid-capped one on the right, covering its rows at least as far as left_cover_right and from
// right_cover_left on. Between them every roof and needle stays below the band.
std::vector<Building> skyline() {
  std::vector<Building> city = {
      {0, 40, 37, Roof::flat, 0, 1},
      {38, left_cover_right, ball_band_top - 15, Roof::stepped, 0, 12, 0, true},
      {50, 52, ball_band_top - 15, Roof::mast, 0, 15, 15},
      {right_cover_left, 294, ball_band_top - 2, Roof::pyramid, 0, 13, 0, true},
      {292, 319, 33, Roof::flat, 0, 9},
      {300, 316, 31, Roof::spire, 0, 14, 14},
      {78, 94, 70, Roof::spire, 0, 2, sign_bottom + 3},
      {101, 126, 60, Roof::flat, 0, 3},
      {134, 152, 71, Roof::pyramid, 0, 4},
      {160, 178, 69, Roof::spire, 0, 5, sign_bottom + 3},
      {187, 213, 59, Roof::stepped, 0, 6},
      {223, 241, 65, Roof::mast, 0, 7, sign_bottom + 3},
      {251, 265, 71, Roof::spire, 0, 8, sign_bottom + 4},
      {66, 76, 74, Roof::flat, 0, 11},
  };
  // Far blocks all along the shore, then middle-height ones in front of them.
  for (int x = -4, i = 0; x < city_width; ++i) {
    const int width = 7 + static_cast<int>(hash01(i, 1, 40u) * 12);
    const int top = 61 + static_cast<int>(hash01(i, 2, 40u) * 16);
    city.push_back({x, x + width - 1, top, hash01(i, 3, 40u) < 0.2 ? Roof::mast : Roof::flat, 2,
                    100u + static_cast<uint32_t>(i), top - 5});
    x += width + static_cast<int>(hash01(i, 4, 40u) * 3);
  }
  for (int x = 0, i = 0; x < city_width; ++i) {
    const int width = 9 + static_cast<int>(hash01(i, 5, 41u) * 14);
    const int top = 68 + static_cast<int>(hash01(i, 6, 41u) * 16);
    const Roof roof = hash01(i, 7, 41u) < 0.3 ? Roof::stepped : Roof::flat;
    city.push_back({x, x + width - 1, top, roof, 1, 200u + static_cast<uint32_t>(i)});
    x += width + 4 + static_cast<int>(hash01(i, 8, 41u) * 16);
  }
  // Draw far first, then the middle row, then the front towers, the tall ones last.
  std::stable_sort(city.begin(), city.end(), [](const Building& a, const Building& b) {
    if (a.depth != b.depth) {
      return a.depth > b.depth;
    }
    return a.top > b.top;
  });
  return city;
}

// Whether (x, row) is inside the building's roof-line.
bool covers(const Building& b, int x, int row) {
  if (x < b.left || x > b.right || row > city_rows - 1) {
    return false;
  }
  const int width = b.right - b.left + 1;
  const int middle2 = b.left + b.right;  // twice the middle column
  const int from_middle2 = std::abs(2 * x - middle2);
  switch (b.roof) {
    case Roof::flat:
      return row >= b.top;
    case Roof::stepped: {
      // Two setbacks, each a quarter of the width in from the one below.
      const int step = b.top < 55 ? 7 : 4;
      if (from_middle2 > width / 2) {
        return row >= b.top + 2 * step;
      }
      if (from_middle2 > width / 4) {
        return row >= b.top + step;
      }
      return row >= b.top;
    }
    case Roof::pyramid: {
      const int rise = width / 2 + 2;
      return row >= b.top - rise + (from_middle2 * rise) / width;
    }
    case Roof::spire: {
      // A crown one step in, a lantern, then a needle: three pixels wide at its foot, one above.
      if (row >= b.top) {
        return true;
      }
      if (row >= b.top - 5) {
        return from_middle2 <= width - 6;
      }
      if (row >= b.top - 9) {
        return from_middle2 <= width / 3;
      }
      const int foot = b.top - 9, waist = b.needle + (foot - b.needle) / 2;
      return row >= b.needle && from_middle2 <= (row >= waist ? 2 : 0) + (width % 2 == 0 ? 1 : 0);
    }
    case Roof::mast:
      return row >= b.top || (row >= b.needle && 2 * x == middle2 - (width % 2 == 0 ? 1 : 0));
  }
  return false;
}

// Windows on the floors' lines, inset from the walls. Each building has its own pattern (single
// windows three columns apart, pairs four apart, or long ribbon windows) and its own light (warm
// lamps, a cooler office white); lit windows gather in clusters of offices still at work, some
// floors are lit end to end, some dark, and a few columns stay dark all the way up.
void draw_windows(const Building& b, double lit, float brightness, CityRender* out) {
  enum class Pattern { single, pairs, ribbon };
  const double pick = hash01(b.left, b.top, b.seed + 11u);
  const Pattern pattern = pick < 0.55  ? Pattern::single
                          : pick < 0.8 ? Pattern::pairs
                                       : Pattern::ribbon;
  const int pitch = pattern == Pattern::pairs ? 4 : 3;
  const int width = pattern == Pattern::single ? 1 : pattern == Pattern::pairs ? 2 : pitch;
  const bool cool = hash01(b.top, b.left, b.seed + 12u) < 0.3;
  const int window_top = b.top + (b.roof == Roof::stepped ? (b.top < 55 ? 15 : 9) : 2);
  for (int row = window_top; row < quay_top - 1; row += 3) {
    const double floor = hash01(row, 0, b.seed + 5u);
    const double floor_lit = floor < 0.12 ? 0.9 : floor < 0.3 ? 0.03 : lit;
    for (int x = b.left + 2; x + width - 1 <= b.right - 2; x += pitch) {
      const double cluster = fractal_noise(x * 0.11, row * 0.09, b.seed + 13u, 2);
      const bool dark_column = hash01(x, 0, b.seed + 7u) < 0.18;
      // Fewer offices are lit in the rows just under the sign, so the letters' band stands over
      // a calmer strip rather than a field of lights like its own.
      const double under_sign =
          row > sign_bottom && row < sign_bottom + 12 && x >= sign_left && x <= sign_right ? 0.45
                                                                                           : 1.0;
      const double chance = floor_lit * (0.3 + 1.5 * smoothstep(0.38, 0.62, cluster)) *
                            (dark_column ? 0.15 : 1.0) * under_sign;
      if (hash01(x, row, b.seed) > chance) {
        continue;
      }
      const double warmth = hash01(x, row, b.seed + 1u);
      // Pale yellow-white lamps, a few amber ones: the orange belongs to the ball letters alone.
      Rgb lamp = cool ? (warmth < 0.7 ? Rgb{52, 56, 58} : Rgb{36, 46, 63})
                      : (warmth < 0.75   ? Rgb{63, 59, 40}
                         : warmth < 0.92 ? Rgb{63, 62, 52}
                                         : Rgb{60, 48, 22});
      lamp = lamp * brightness * static_cast<float>(0.8 + 0.2 * hash01(x, row, 3u));
      for (int k = 0; k < width; ++k) {
        if (x + k < 0 || x + k >= city_width || !covers(b, x + k, row)) {
          continue;
        }
        out->image.at(x + k, row) = lamp;
        out->layers[static_cast<size_t>(row) * city_width + x + k] = CityLayer::light;
      }
    }
  }
}

void paint(CityRender* out, int x, int row, Rgb colour, CityLayer layer) {
  if (x < 0 || x >= city_width || row < 0 || row >= city_rows) {
    return;
  }
  out->image.at(x, row) = colour;
  out->layers[static_cast<size_t>(row) * city_width + x] = layer;
}

// A steel line of the sign's stays, one pixel wide, from (x0, row0) to (x1, row1).
void draw_stay(CityRender* out, int x0, int row0, int x1, int row1, Rgb colour) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(row1 - row0));
  for (int i = 0; i <= steps; ++i) {
    const double f = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
    paint(out, static_cast<int>(std::lround(x0 + (x1 - x0) * f)),
          static_cast<int>(std::lround(row0 + (row1 - row0) * f)), colour, CityLayer::wall);
  }
}

// The marquee sign the letters run across. Its rails hold a row of bulbs between rivets, whose
// cool light spills onto the sky above and the roofs below; the frame stays off the letters' rows,
// so the letters pass behind nothing of it.
void draw_marquee(CityRender* out) {
  const Rgb bulb_glow{10, 10, 12};
  // The spill first, so that the frame and its stays stand in front of it.
  for (int row = 0; row < city_rows; ++row) {
    const int above = sign_top - row, below = row - sign_bottom;
    const double spill = above > 0   ? std::exp(-(above - 1) / 2.0) * 0.7
                         : below > 0 ? std::exp(-(below - 1) / 3.0)
                                     : 0.0;
    if (spill < 0.05) {
      continue;
    }
    for (int x = sign_left; x <= sign_right; ++x) {
      if (out->layers[static_cast<size_t>(row) * city_width + x] == CityLayer::light) {
        continue;
      }
      const double across =
          smoothstep(sign_left, sign_left + 12.0, x) * smoothstep(sign_right, sign_right - 12.0, x);
      Rgb& pixel = out->image.at(x, row);
      pixel = clamp_dac(pixel + bulb_glow * static_cast<float>(spill * across));
    }
  }
  // Stays from the top rail up to each tower, steel catching a little moonlight.
  const Rgb stay{14, 15, 22};
  draw_stay(out, sign_left + 12, sign_top, sign_left - 2, sign_top - 8, stay);
  draw_stay(out, sign_left + 26, sign_top, sign_left - 2, sign_top - 12, stay);
  draw_stay(out, sign_right - 12, sign_top, sign_right + 4, sign_top - 7, stay);
  draw_stay(out, sign_right - 26, sign_top, sign_right + 6, sign_top - 10, stay);
  // The rails: lit along their upper edge, in shadow along the lower one.
  const Rgb rail[rail_rows] = {{30, 31, 38}, {17, 18, 25}, {7, 7, 12}};
  // Cool white bulbs and steel rivets: a warm bulb would read as one more ball of the letters.
  const Rgb bulb{58, 60, 63}, bulb_dim{38, 40, 48}, rivet{40, 41, 48};
  for (const int top : {sign_top, letter_bottom + 1}) {
    for (int x = sign_left; x <= sign_right; ++x) {
      for (int k = 0; k < rail_rows; ++k) {
        paint(out, x, top + k, rail[k], CityLayer::wall);
      }
      const int slot = (x - sign_left) % 6;
      if (x > sign_left + 3 && x < sign_right - 3) {
        if (slot == 0) {
          paint(out, x, top + 1, (x / 6) % 2 == 0 ? bulb : bulb_dim, CityLayer::light);
        } else if (slot == 3) {
          paint(out, x, top + 1, rivet, CityLayer::wall);
        }
      }
    }
  }
  // A post at each end, bolted to its tower's face across the whole height of the sign.
  for (const int left : {sign_left, sign_right - 2}) {
    for (int row = sign_top - 1; row <= sign_bottom + 1; ++row) {
      for (int k = 0; k < 3; ++k) {
        paint(out, left + k, row, rail[k], CityLayer::wall);
      }
      if ((row - sign_top) % 4 == 1) {
        paint(out, left + 1, row, rivet, CityLayer::wall);
      }
    }
  }
}

}  // namespace

Rgb night_sky(double x, double row) {
  // Deep blue-violet overhead, darkening to black where the ball letters run: the letters leave
  // colour 0 behind them, so the sky is darkest there by design, a clear strip of night between
  // the moonlit sky above and the city's glow rising from the skyline below.
  struct Stop {
    double row;
    Rgb colour;
  };
  static const Stop stops[] = {
      {0, {9, 7, 24}},
      {12, {6, 5, 18}},
      {24, {3, 3, 11}},
      {33, {1, 1, 5}},
      {ball_band_top - 2.0, {0, 0, 0}},
      {glow_top - 1.0, {0, 0, 0}},
      {64, {4, 2, 11}},
      {74, {11, 6, 22}},
      {84, {19, 11, 30}},
      {92, {28, 15, 31}},
      {100, {40, 21, 29}},
  };
  Rgb colour;
  for (size_t i = 0; i + 1 < std::size(stops); ++i) {
    if (row >= stops[i].row && row <= stops[i + 1].row) {
      const double f = (row - stops[i].row) / (stops[i + 1].row - stops[i].row);
      colour = mix(stops[i].colour, stops[i + 1].colour, static_cast<float>(f));
    }
  }
  // Thin streaks of haze low down catch the city's light from beneath.
  if (row > glow_top + 4) {
    const double band = fractal_noise(x * 0.015, row * 0.22, 77u, 4);
    const double haze = std::clamp((band - 0.52) * 3.0, 0.0, 1.0);
    colour = mix(colour, colour * 1.6f + Rgb{4, 2, 3}, static_cast<float>(haze * 0.5));
  }
  // The moon's halo: a soft glow in a few even rings, gone well above the band.
  const double dx = x - moon_x, dy = (row - moon_row) * 1.2;
  const double distance = std::sqrt(dx * dx + dy * dy);
  const double halo = std::exp(-std::max(distance - moon_radius, 0.0) / 5.0) *
                      smoothstep(star_floor, star_floor - 8.0, row);
  colour = colour + Rgb{9, 12, 26} * static_cast<float>(halo * 0.75);
  if (distance < moon_radius) {
    // Lit from the right, a soft limb, and three grey seas on its face.
    struct Sea {
      double x, row, radius;
    };
    static const Sea seas[] = {{-3.5, -2.5, 3.6}, {2.5, -3.0, 2.4}, {-1.0, 3.0, 2.8}};
    double sea = 0.0;
    for (const Sea& s : seas) {
      const double sx = dx - s.x, sy = (row - moon_row) - s.row;
      sea = std::max(sea, smoothstep(s.radius, s.radius * 0.45, std::sqrt(sx * sx + sy * sy)));
    }
    const double shade = std::clamp(0.9 + 0.1 * dx / moon_radius, 0.0, 1.0);
    const double limb = std::sqrt(1.0 - std::pow(distance / moon_radius, 2.0));
    const double light = shade * (0.8 + 0.2 * limb) * (1.0 - 0.2 * sea);
    colour = Rgb{62, 62, 63} * static_cast<float>(light);
  }
  return clamp_dac(colour);
}

CityRender render_night_city() {
  CityRender out;
  for (int row = 0; row < city_rows; ++row) {
    for (int x = 0; x < city_width; ++x) {
      out.image.at(x, row) = night_sky(x + 0.5, row + 0.5);
      const double dx = x + 0.5 - moon_x, dy = (row + 0.5 - moon_row) * 1.2;
      if (dx * dx + dy * dy < moon_radius * moon_radius) {
        out.layers[static_cast<size_t>(row) * city_width + x] = CityLayer::moon;
      }
    }
  }
  // Stars high up, thinning toward the band, none on the moon's halo: most of them faint, a few
  // bright ones with short rays.
  for (int i = 0; i < 70; ++i) {
    const int x = static_cast<int>(hash01(i, 0, 9u) * city_width);
    const int row = static_cast<int>(std::pow(hash01(i, 1, 9u), 1.3) * (star_floor - 2)) + 1;
    const double dx = x - moon_x, dy = (row - moon_row) * 1.2;
    if (dx * dx + dy * dy < (moon_radius + 10) * (moon_radius + 10)) {
      continue;
    }
    const bool bright = hash01(i, 4, 9u) < 0.09;
    const double brightness = bright ? 1.0 : 0.18 + 0.3 * std::pow(hash01(i, 2, 9u), 2.0);
    const Rgb tint = hash01(i, 3, 9u) < 0.3 ? Rgb{63, 58, 46} : Rgb{54, 58, 63};
    const auto light = [&](int px, int py, double amount) {
      if (px < 0 || px >= city_width || py < 0) {
        return;
      }
      Rgb& pixel = out.image.at(px, py);
      pixel = clamp_dac(mix(pixel, tint, static_cast<float>(amount)));
    };
    light(x, row, brightness);
    if (bright) {
      for (const auto& [ox, oy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        light(x + ox, row + oy, 0.38);
      }
    }
  }

  // Each row of buildings in its own tone: the far row a hazy violet lit by the city's glow, the
  // middle row a dim slate, the front towers nearly black. The moon is to the left: each wall's
  // left face catches its light in a ramp a few columns wide, the nearer the brighter, the roofs
  // a softer cap of it; the right sides turn away into shadow, with no edge drawn.
  struct Tone {
    Rgb wall;
    std::array<float, 3> face;  // moonlight on the left face, its first three columns
    float roof;                 // and on the roof's edge
    double lit;                 // the share of lit windows
    float lamp;                 // how bright they are
  };
  static const Tone tones[] = {
      {{2, 2, 6}, {0.62f, 0.42f, 0.22f}, 0.3f, 0.5, 1.0f},
      {{6, 6, 14}, {0.42f, 0.26f, 0.12f}, 0.2f, 0.45, 0.8f},
      {{12, 9, 22}, {0.16f, 0.08f, 0.0f}, 0.0f, 0.3, 0.55f},
  };
  const Rgb moonlight{24, 25, 42};
  for (const Building& b : skyline()) {
    const Tone& tone = tones[b.depth];
    for (int row = 0; row < city_rows; ++row) {
      for (int x = std::max(b.left, 0); x <= std::min(b.right, city_width - 1); ++x) {
        if (!covers(b, x, row)) {
          continue;
        }
        int from_face = 0;  // columns in from the wall's left face on this row
        while (from_face < 3 && covers(b, x - from_face - 1, row)) {
          ++from_face;
        }
        Rgb colour = tone.wall * (1.0f - 0.25f * static_cast<float>(row) / city_rows);
        if (!covers(b, x + 1, row) && x > b.left + 2) {
          colour = colour * 0.7f;  // the side turned away
        }
        if (from_face < 3) {
          colour = mix(colour, moonlight, tone.face[static_cast<size_t>(from_face)]);
        } else if (!covers(b, x, row - 1)) {
          colour = mix(colour, moonlight, tone.roof);
        }
        out.image.at(x, row) = colour;
        out.layers[static_cast<size_t>(row) * city_width + x] = CityLayer::wall;
      }
    }
    draw_windows(b, tone.lit, tone.lamp, &out);
  }
  // The two towers over the ends of the letters' band wear lamps along their crowns: landmarks
  // that the letters come out from behind and go behind.
  for (const Building& b : skyline()) {
    if (!b.lit_crown) {
      continue;
    }
    for (int row = 0; row < b.top + (b.roof == Roof::stepped ? 15 : 1); ++row) {
      for (int x = b.left; x <= b.right; ++x) {
        const bool edge = covers(b, x, row) && (!covers(b, x, row - 1) || !covers(b, x - 1, row) ||
                                                !covers(b, x + 1, row));
        if (edge && (x + row) % 2 == 0) {
          out.image.at(x, row) = Rgb{63, 52, 26};
          out.layers[static_cast<size_t>(row) * city_width + x] = CityLayer::light;
        }
      }
    }
  }
  // The quay in front of everything: a stone face in courses under a coping that catches the
  // moon, the coping warmed in a pool of light under each street lamp.
  for (int row = quay_top; row < city_rows; ++row) {
    for (int x = 0; x < city_width; ++x) {
      Rgb colour{3, 3, 8};
      if (row == quay_top) {
        const int from_lamp = std::abs(from_nearest_lamp(x));
        colour = from_lamp <= 1   ? Rgb{46, 32, 14}
                 : from_lamp <= 3 ? Rgb{26, 17, 9}
                                  : Rgb{13, 14, 23};
      } else if ((row - quay_top) % 2 == 0) {
        colour = (x + 5 * row) % 11 == 0 ? Rgb{1, 1, 4} : Rgb{6, 6, 12};  // a course and its joints
      }
      out.image.at(x, row) = colour;
      out.layers[static_cast<size_t>(row) * city_width + x] = CityLayer::wall;
    }
  }
  for (int x = lamp_first; x < city_width; x += lamp_spacing) {
    for (int row = lamp_row + 1; row < quay_top; ++row) {
      out.image.at(x, row) = Rgb{6, 6, 12};  // the post
      out.layers[static_cast<size_t>(row) * city_width + x] = CityLayer::wall;
    }
    const struct {
      int dx, dy;
      Rgb colour;
    } lamp[] = {
        {0, 0, {63, 60, 44}}, {-1, 0, {48, 34, 12}}, {1, 0, {48, 34, 12}}, {0, -1, {40, 28, 10}}};
    for (const auto& l : lamp) {
      if (x + l.dx >= 0 && x + l.dx < city_width) {
        out.image.at(x + l.dx, lamp_row + l.dy) = l.colour;
        out.layers[static_cast<size_t>(lamp_row + l.dy) * city_width + x + l.dx] = CityLayer::light;
      }
    }
  }
  // Red beacons on the needles and masts.
  for (const Building& b : skyline()) {
    if (b.roof != Roof::spire && b.roof != Roof::mast) {
      continue;
    }
    for (int row = 0; row < city_rows; ++row) {
      const int x = (b.left + b.right) / 2;
      if (x >= 0 && x < city_width && covers(b, x, row)) {
        out.image.at(x, row) = Rgb{63, 14, 4};
        out.layers[static_cast<size_t>(row) * city_width + x] = CityLayer::light;
        break;
      }
    }
  }
  draw_marquee(&out);
  return out;
}

}  // namespace art
