// The set is painted as materials with a light level per pixel; each material is a ramp of the
// television palette, and the level picks its nearest step, so that shading reads as clean bands,
// undithered. The light comes from a lamp off the picture to the upper left.
#include "television_set.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "plate_letters.h"
#include "shapes.h"
#include "tools/art/common/colour_sets.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/noise.h"
#include "tools/content/content_layout.h"
#include "view.h"

namespace television_art {

namespace {

enum class Material : uint8_t { wallpaper, wood, chrome, brass, plastic, sideboard, fixed };

struct Paint {
  Material material = Material::wallpaper;
  float level = 0.0f;  // 0 darkest .. 1 lightest step of the material's ramp
  uint8_t colour = 0;  // for Material::fixed
};

constexpr int window_x0 = content::television_window_x, window_y0 = content::television_window_y;
constexpr int window_x1 = window_x0 + content::television_window_width;  // one past the last
constexpr int window_y1 = window_y0 + content::television_window_rows;

constexpr uint8_t glass = content::television_glass_colour;
constexpr uint8_t lip_outer = 31, lip_inner = 3, glint_white = 251;

// The cabinet stands centred on the screen, as wide on the left of the picture as on the right:
// the speaker on one side of the tube, the controls on the other.
const Box cabinet = {13.0, 22.0, 307.0, 165.0, 9.0};
const Box bezel = {73.0, 28.0, 255.0, 161.0, 10.0};
const Box lip = {window_x0 - 2.0, window_y0 - 2.0, window_x1 + 2.0, window_y1 + 2.0, 2.0};
const Box panel = {261.0, 30.0, 301.0, 159.0, 5.0};
// Under the knobs, a column of three chrome push buttons for the set's bands.
constexpr std::array<Box, 3> buttons = {{{270.0, 117.0, 292.0, 126.0, 2.0},
                                         {270.0, 130.0, 292.0, 139.0, 2.0},
                                         {270.0, 143.0, 292.0, 152.0, 2.0}}};
// The speaker's panel left of the bezel, the controls' panel mirrored, its cloth behind one tall
// grille.
const Box speaker_panel = {19.0, 30.0, 59.0, 159.0, 5.0};
const Box speaker_grille = {25.0, 38.0, 53.0, 151.0, 3.0};
// The maker's badge: brass letters on a dark plate, set into the bezel's chrome under the screen.
constexpr const char* maker_name = "VELMARIN";
constexpr int name_centre_x = 164, name_top = 151;
const Box badge = {name_centre_x - 27.0, name_top - 1.0, name_centre_x + 26.0, name_top + 8.0, 1.5};
constexpr double plinth_top = 162.5;
constexpr double sideboard_top = 163.0, sideboard_edge = 167.0;
// How wide one fold of the curtain behind the set is, in pixels.
constexpr double curtain_fold = 17.0;
// The sideboard's front fades into the dark room over its last rows.
constexpr double front_fade_rows = 4.0;

// Light from the upper left, in screen directions (y down).
constexpr double light_x = -0.6, light_y = -0.8;

float clamp01(double v) {
  return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// A rounded edge catches the light on the sides that face the lamp.
double bevel_light(const Box& b, double x, double y, double width) {
  double d = -box_distance(b, x, y);
  if (d >= width) {
    return 0.0;
  }
  double nx, ny;
  box_normal(b, x, y, &nx, &ny);
  return (nx * light_x + ny * light_y) * (1.0 - d / width);
}

// A heavy wine-red curtain hangs behind the set: broad folds, each a smooth roll from its shadowed
// hollow to its lit crest, lit by the lamp's pool of light.
Paint wall(double x, double y) {
  // The lamp's pool of light, falling off to the corners.
  double lamp = std::exp(-std::hypot(x + 30.0, (y + 40.0) * 1.3) / 190.0);
  // The folds: a rounded crest and a narrower, deeper hollow, the width swaying a little.
  double sway = 2.5 * std::sin(y / 37.0 + x / 60.0);
  double phase = std::fmod(x + sway + 1000.0, curtain_fold) / curtain_fold;  // 0..1 across a fold
  double roll = std::sin(phase * 3.14159265358979);
  double crest = std::pow(roll, 0.6);
  // The side of each crest turned to the lamp is lighter than the side turned away.
  double facing = phase < 0.5 ? 1.0 : 0.8;
  double level = (0.1 + 0.95 * lamp) * (0.3 + 0.75 * crest * facing);
  // The set's shadow, thrown down and to the right.
  double shadow = box_distance(cabinet, x - 9.0, y - 7.0);
  level *= 0.45 + 0.55 * clamp01(shadow / 10.0 + 0.5);
  // Darker near the sideboard.
  level *= 0.75 + 0.25 * clamp01((sideboard_top - y) / 30.0);
  return {Material::wallpaper, clamp01(level), 0};
}

Paint sideboard(double x, double y) {
  double lamp = std::exp(-std::abs(x + 20.0) / 320.0);
  if (y < sideboard_edge) {
    // The top, seen at a low angle: a polished board, light toward its front edge.
    double shadow = box_distance(cabinet, x - 9.0, cabinet.y1 - 1.0);
    double t = (y - sideboard_top) / (sideboard_edge - sideboard_top);
    double level = (0.45 + 0.4 * t) * lamp * (0.5 + 0.5 * clamp01(shadow / 8.0 + 0.5));
    level *= 0.9 + 0.12 * art::turned_fractal_noise(x / 30.0, y, 17, 3, noise_lattice);
    if (y >= sideboard_edge - 1.0) {
      level = 0.95 * lamp;
    }
    return {Material::sideboard, clamp01(level), 0};
  }
  // The front, falling into the dark of the room.
  double t = (y - sideboard_edge) / (set_height - sideboard_edge);
  double grain = art::turned_fractal_noise(x / 40.0, y / 1.5, 19, 4, noise_lattice);
  double fade = clamp01((set_height - y) / front_fade_rows);
  return {Material::sideboard, clamp01((0.42 - 0.35 * t) * lamp * (0.85 + 0.3 * grain) * fade), 0};
}

// Walnut veneer: the grain as long soft waves running the cabinet's width, each a slow swell of
// light and dark drifting a few rows across it, with a broad figure along them; lit from the
// left, the cabinet's edge rounded: its top turned up to the lamp and light, its underside dark.
Paint wood(double x, double y) {
  const double drift = 10.0 * art::turned_fractal_noise(x / 140.0, y / 40.0, 23, 3, noise_lattice);
  const double wave = std::sin((y + drift) * 2.0 * 3.14159265358979 / 7.0);
  const double figure = art::turned_fractal_noise(x / 110.0, y / 9.0, 31, 3, noise_lattice);
  double level =
      0.6 - 0.2 * (x - cabinet.x0) / (cabinet.x1 - cabinet.x0) - 0.1 * (y - cabinet.y0) / 150.0;
  level *= 0.9 + 0.22 * (figure - 0.5) + 0.07 * wave;
  // The bevel: a band round the edge, lightest on the top and darkest along the bottom.
  const double edge = -box_distance(cabinet, x, y);
  constexpr double bevel_width = 3.0;
  if (edge < bevel_width) {
    double nx, ny;
    box_normal(cabinet, x, y, &nx, &ny);
    const double facing = nx * light_x + ny * light_y;
    level += (facing > 0.0 ? 0.3 : 0.35) * facing * (edge < 1.0 ? 1.0 : 0.75);
  }
  // The bezel sits in a shallow recess: a dark groove around it.
  const double groove = box_distance(bezel, x, y);
  if (groove < 2.5) {
    level *= 0.35 + 0.65 * std::clamp(groove / 2.5, 0.0, 1.0);
  }
  if (y >= plinth_top) {
    level *= 0.45;  // the plinth, set back in shadow
  }
  return {Material::wood, clamp01(level), 0};
}

// The bezel is satin-finished grey rather than mirror chrome, so the white lines on the screen
// stay the brightest thing in the set: a mid-grey face darkening a little towards the lip, a
// pixel of light along its outer edge where it faces the lamp (top and left) and of shadow where
// it turns away (bottom and right), and the reverse at the lip, where the face steps down to the
// tube.
Paint bezel_paint(double x, double y) {
  const double outer = -box_distance(bezel, x, y);  // depth inside the bezel
  const double inner = box_distance(lip, x, y);     // distance outside the lip
  const double across = inner / (inner + outer);    // 0 at the lip, 1 at the outer edge
  if (outer < 1.0 || inner < 1.0) {
    double nx, ny;
    box_normal(outer < 1.0 ? bezel : lip, x, y, &nx, &ny);
    // Outward on the outer edge, inward (into the recess) at the lip.
    const double sign = outer < 1.0 ? 1.0 : -1.0;
    const double facing = sign * (nx * light_x + ny * light_y);
    const float light = outer < 1.0 ? 0.82f : 0.62f;
    return {Material::chrome, facing > 0.2 ? light : (facing < -0.2 ? 0.08f : 0.4f), 0};
  }
  return {Material::chrome, clamp01(0.34 + 0.1 * across - 0.04 * (y - bezel.y0) / 133.0), 0};
}

struct Knob {
  double x, y, radius;  // radius in pixel widths
};

const Knob channel_knob = {281.0, 54.0, 13.0};
const Knob volume_knob = {281.0, 87.0, 9.5};

// A knob: a chrome skirt, a dark ribbed cap with a pointer. The pointer is the cap's one white
// mark: a glint beside it would read as a second eye.
bool knob_paint(const Knob& k, double x, double y, double pointer_angle, Paint* out) {
  double dx = (x - k.x) / k.radius, dy = (y - k.y) * pixel_aspect / k.radius;
  double r = std::hypot(dx, dy);
  if (r > 1.0) {
    return false;
  }
  double lightness = -(dx * light_x + dy * light_y) / std::max(r, 1e-6);
  if (r > 0.72) {
    // The skirt: a chrome cone, light on the lamp's side.
    double across = (r - 0.72) / 0.28;
    *out = {Material::chrome, clamp01(0.5 + 0.45 * lightness * (1.0 - across) + 0.1), 0};
    return true;
  }
  // The cap: a dome, lit at its upper left and shadowed at its lower right, with fine ribs
  // round its edge.
  double cap = r / 0.72;
  double nz = std::sqrt(std::max(0.0, 1.0 - cap * cap));
  double lit = (dx / 0.72 * light_x + dy / 0.72 * light_y) * 0.75 + nz * 0.66;
  double angle = std::atan2(dy, dx);
  double rib = 0.5 + 0.5 * std::cos(angle * 24.0);
  double level = 0.12 + 0.6 * std::max(0.0, lit) + 0.08 * rib * (cap > 0.8 ? 1.0 : 0.0);
  // The pointer: a crisp line a pixel wide from near the centre to the cap's edge.
  double px = std::cos(pointer_angle), py = std::sin(pointer_angle);
  double along = dx * px + dy * py;
  double off = std::abs(-dx * py + dy * px) * k.radius;  // in pixels
  if (off < 0.55 && along > 0.2 && along < 0.66) {
    *out = {Material::fixed, 0.0f, glint_white};
    return true;
  }
  *out = {Material::plastic, clamp01(level), 0};
  return true;
}

// Ticks round the channel knob, one per channel.
bool dial_tick(double x, double y) {
  double dx = (x - channel_knob.x) / channel_knob.radius;
  double dy = (y - channel_knob.y) * pixel_aspect / channel_knob.radius;
  double r = std::hypot(dx, dy);
  if (r < 1.18 || r > 1.42) {
    return false;
  }
  double angle = std::atan2(dy, dx) + 3.14159265358979 / 2.0;
  double step = 2.0 * 3.14159265358979 / 12.0;
  return std::abs(std::remainder(angle, step)) < 0.09;
}

// Horizontal slots in a chrome frame; the cloth behind them in shadow.
Paint grille_paint(const Box& frame, double x, double y) {
  const double g = box_distance(frame, x, y);
  if (g > -1.5) {
    return {Material::chrome, clamp01(0.55 + 0.35 * bevel_light(frame, x, y, 1.5)), 0};
  }
  const int row = static_cast<int>(std::floor(y - frame.y0));
  const bool slot = row % 3 != 0;
  const double level =
      slot ? 0.1 + 0.06 * std::sin(x * 2.0) : 0.45 - 0.25 * (y - frame.y0) / (frame.y1 - frame.y0);
  return {slot ? Material::plastic : Material::chrome, clamp01(level), 0};
}

// The panel's face: dark brushed plastic, edged with a fine chrome line.
Paint panel_face(const Box& face, double x, double y) {
  const double inside = -box_distance(face, x, y);
  if (inside < 1.0) {
    return {Material::chrome, clamp01(0.6 + 0.4 * bevel_light(face, x, y, 1.0)), 0};
  }
  const double brushed = art::turned_fractal_noise(x / 30.0, y * 2.0, 43, 2, noise_lattice);
  return {Material::plastic, clamp01(0.3 - 0.12 * (y - face.y0) / 120.0 + 0.06 * brushed), 0};
}

Paint speaker_paint(double x, double y) {
  if (box_distance(speaker_grille, x, y) < 0.0) {
    return grille_paint(speaker_grille, x, y);
  }
  return panel_face(speaker_panel, x, y);
}

Paint panel_paint(double x, double y) {
  Paint p;
  if (knob_paint(channel_knob, x, y, -1.0, &p) || knob_paint(volume_knob, x, y, -0.7, &p)) {
    return p;
  }
  if (dial_tick(x, y)) {
    return {Material::chrome, 0.85f, 0};
  }
  for (const Box& button : buttons) {
    const double d = box_distance(button, x, y);
    if (d < 0.0) {
      // A chrome key, lit along its top and left edges, its face brushed a shade darker.
      const double edge = 0.72 + 0.3 * bevel_light(button, x, y, 1.5);
      return {Material::chrome, clamp01(d > -1.5 ? edge : 0.5 - 0.02 * (y - button.y0)), 0};
    }
    if (d < 1.0 && box_distance(button, x - 1.0, y - 1.0) < 0.0) {
      return {Material::plastic, 0.0f, 0};  // its shadow on the panel
    }
  }
  // A pilot light between the volume knob and the grille.
  double pilot = std::hypot(x - 281.0, (y - 104.5) * pixel_aspect);
  if (pilot < 2.2) {
    return {Material::fixed, 0.0f, static_cast<uint8_t>(pilot < 1.0 ? 166 : 161)};
  }
  return panel_face(panel, x, y);
}

// The antenna: a chrome dome on the cabinet's top with two telescopic rods spread in a V, each
// ending in a small ball, the whole of it inside the picture above the cabinet.
bool antenna_paint(double x, double y, Paint* out) {
  const double base_x = name_centre_x, base_y = cabinet.y0;
  const double dome = std::hypot((x - base_x) / 9.0, (y - base_y) * pixel_aspect / 7.0);
  if (dome < 1.0 && y <= cabinet.y0 + 0.5) {
    const double dx = (x - base_x) / 9.0;
    *out = {Material::chrome, clamp01(0.75 - 0.6 * dx - 0.3 * dome), 0};
    return true;
  }
  const double pivot_y = base_y - 4.0;
  const std::array<std::array<double, 2>, 2> tips = {{{base_x - 27.0, 4.0}, {base_x + 31.0, 5.0}}};
  for (const auto& tip : tips) {
    // The ball on the rod's end, lit from the lamp's side.
    const double bx = x - tip[0], by = (y - tip[1]) * pixel_aspect;
    if (std::hypot(bx, by) < 2.0) {
      *out = {Material::chrome, clamp01(0.95 - 0.3 * (bx - by)), 0};
      return true;
    }
    const double tx = tip[0] - base_x, ty = tip[1] - pivot_y;
    const double px = x - base_x, py = y - pivot_y;
    const double t = (px * tx + py * ty) / (tx * tx + ty * ty);
    if (t < 0.0 || t > 1.0) {
      continue;
    }
    const double d = std::abs(px * ty - py * tx) / std::hypot(tx, ty);
    // Each section of the telescope a little thinner than the one below it.
    const double width = t < 0.45 ? 0.95 : (t < 0.8 ? 0.75 : 0.6);
    if (d < width) {
      *out = {Material::chrome, clamp01(0.9 - 0.5 * d / width), 0};
      return true;
    }
  }
  return false;
}

// The badge: brass capitals, lighter at their tops, standing proud of a dark plate that throws
// a shadow below and to the right of each stroke; the plate's rim catches the lamp.
Paint badge_paint(int px, int py) {
  if (plate_text_pixel(maker_name, name_centre_x, name_top, px, py)) {
    return {Material::brass, 0.55f + 0.4f * static_cast<float>(name_top + 6 - py) / 6.0f, 0};
  }
  const double inside = -box_distance(badge, px + 0.5, py + 0.5);
  if (inside < 1.0) {
    return {Material::chrome, clamp01(0.45 + 0.4 * bevel_light(badge, px + 0.5, py + 0.5, 1.0)), 0};
  }
  const bool shadow = plate_text_pixel(maker_name, name_centre_x, name_top, px - 1, py - 1);
  return {Material::plastic, shadow ? 0.0f : 0.14f, 0};
}

Paint paint_at(int px, int py) {
  double x = px + 0.5, y = py + 0.5;
  if (px >= window_x0 && px < window_x1 && py >= window_y0 && py < window_y1) {
    return {Material::fixed, 0.0f, glass};
  }
  Paint antenna;
  if (antenna_paint(x, y, &antenna)) {
    return antenna;
  }
  if (box_distance(cabinet, x, y) > 0.0) {
    return y >= sideboard_top ? sideboard(x, y) : wall(x, y);
  }
  double to_lip = box_distance(lip, x, y);
  if (to_lip < 0.0) {
    return {Material::fixed, 0.0f, to_lip > -1.0 ? lip_outer : lip_inner};
  }
  if (box_distance(badge, x, y) < 0.0) {
    return badge_paint(px, py);
  }
  if (box_distance(bezel, x, y) < 0.0) {
    return bezel_paint(x, y);
  }
  if (box_distance(panel, x, y) < 0.0) {
    return panel_paint(x, y);
  }
  if (box_distance(speaker_panel, x, y) < 0.0) {
    return speaker_paint(x, y);
  }
  return wood(x, y);
}

}  // namespace

art::IndexedPicture paint_television_set(const art::ArtPalette& /*palette*/) {
  const art::IndexSet wallpaper_ramp = art::join({{1}, art::ramp(21, 28)});
  const art::IndexSet wood_ramp = art::join({{1}, art::ramp(5, 12)});
  const art::IndexSet chrome_ramp = art::join({{74}, art::ramp(14, 19), {251}});
  const art::IndexSet brass_ramp = art::join({art::ramp(63, 71)});
  const art::IndexSet plastic_ramp = art::ramp(74, 83);
  const art::IndexSet sideboard_ramp = art::join({{1}, art::ramp(118, 127)});
  art::IndexedPicture picture(set_width, set_height);
  for (int y = 0; y < set_height; ++y) {
    for (int x = 0; x < set_width; ++x) {
      Paint p = paint_at(x, y);
      uint8_t index = p.colour;
      switch (p.material) {
        case Material::wallpaper:
          index = art::ramp_step(wallpaper_ramp, p.level, 0.5f);
          break;
        case Material::wood:
          index = art::ramp_step(wood_ramp, p.level, 0.5f);
          break;
        case Material::chrome:
          // Undithered: chrome's bands are a pixel or two wide and must stay crisp.
          index = art::ramp_step(chrome_ramp, p.level, 0.5f);
          break;
        case Material::brass:
          index = art::ramp_step(brass_ramp, p.level, 0.5f);
          break;
        case Material::plastic:
          index = art::ramp_step(plastic_ramp, p.level, 0.5f);
          break;
        case Material::sideboard:
          index = art::ramp_step(sideboard_ramp, p.level, 0.5f);
          break;
        case Material::fixed:
          break;
      }
      picture.at(x, y) = index;
    }
  }
  return picture;
}

}  // namespace television_art
