// The flash meter: sRGB relative luminance and u'v' chromaticity per palette colour, transitions
// per pixel, and the area test over every 10-degree field by a summed-area table.
#include "tools/flashes/flash_meter.h"

#include <algorithm>
#include <cmath>

#include "platform/host/vga_dac.h"

namespace flashes {
namespace {

// The VGA's retraces in one second, as whole retraces: a second ending at frame f holds the
// transitions after f - 70.
constexpr uint32_t second_frames = 70;
constexpr float general_step = 0.1f;
constexpr float darker_limit = 0.8f;
constexpr float red_step = 0.2f;
constexpr float red_share = 0.8f;

struct Colour {
  float luminance = 0;
  float u = 0, v = 0;  // CIE 1976 u'v'
  bool saturated_red = false;
};

// Weights linear light into relative luminance and XYZ, then projects to u'v'. Black would divide
// by zero there, so it takes a fixed white point.
Colour colour_of(uint8_t r8, uint8_t g8, uint8_t b8) {
  float r = static_cast<float>(host::srgb_light(r8)), g = static_cast<float>(host::srgb_light(g8)),
        b = static_cast<float>(host::srgb_light(b8));
  Colour colour;
  colour.luminance = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  float x = 0.4124f * r + 0.3576f * g + 0.1805f * b;
  float y = colour.luminance;
  float z = 0.0193f * r + 0.1192f * g + 0.9505f * b;
  float d = x + 15 * y + 3 * z;
  if (d <= 0) {  // black: no chromaticity of its own, the white point's
    colour.u = 0.1978f;
    colour.v = 0.4683f;
  } else {
    colour.u = 4 * x / d;
    colour.v = 9 * y / d;
  }
  // The share is taken on the 8-bit values, not on linear light: 210, 25, 25 needs 208 and is
  // saturated, 200, 30, 30 also needs 208 and is not. The test for a sum above zero keeps black
  // from counting as red.
  colour.saturated_red = r8 + g8 + b8 > 0 && r8 >= red_share * (r8 + g8 + b8);
  return colour;
}

}  // namespace

// The sums get one extra row and column of zeros, which stay zero so that fields touching the top
// or left edge need no special case.
FlashMeter::FlashMeter()
    : general_(screen_bytes),
      red_(screen_bytes),
      counts_(screen_bytes),
      sums_(static_cast<size_t>(screen_width + 1) * (screen_height + 1)) {}

// A full track drops its oldest entry, keeping the times in ascending order with the newest last.
// Fifteen transitions make at most 7 flashes.
void FlashMeter::record(Track& track, uint32_t frame) {
  if (track.count == track.times.size()) {
    std::copy(track.times.begin() + 1, track.times.end(), track.times.begin());
    --track.count;
  }
  track.times[track.count++] = frame;
}

// Stops at the first time that is too old, so it relies on that order. Frame 100 counts
// transitions at 31 to 100; adding 70 to the time avoids unsigned wrap in the first second.
int FlashMeter::transitions_within(const Track& track, uint32_t frame) {
  int n = 0;
  for (int i = track.count - 1; i >= 0 && track.times[i] + second_frames > frame; --i)
    ++n;
  return n;
}

// Frames must come in rising order, since the tracks store their times as they arrive.
void FlashMeter::add(uint64_t frame, const uint8_t* screen,
                     const std::array<uint8_t, dac_values>& dac) {
  auto colours = host::dac_pixel_table(dac, colour_of);
  uint32_t now = static_cast<uint32_t>(frame);
  for (size_t i = 0; i < screen_bytes; ++i) {
    const Colour& c = colours[screen[i]];
    Track& g = general_[i];
    float l = c.luminance;
    if (!g.started) {
      g.started = true;
      g.low = g.high = g.extreme = l;
    } else if (g.direction == 0) {
      // Until the first transition no direction is known, so both ends are kept: 0.50, 0.45, 0.56
      // records a rise, being 0.11 above the low.
      g.low = std::min(g.low, l);
      g.high = std::max(g.high, l);
      if (l - g.low >= general_step && g.low < darker_limit) {
        g.direction = 1;
        g.extreme = l;
        record(g, now);
      } else if (g.high - l >= general_step && l < darker_limit) {
        g.direction = -1;
        g.extreme = l;
        record(g, now);
      }
    } else if (g.direction > 0) {
      // The extreme follows the peak, so small dips do not count: after 0.60, 0.55 is ignored and
      // 0.49 records a fall. From 1.0 to 0.85 is no transition, as the darker state is not below
      // 0.8.
      g.extreme = std::max(g.extreme, l);
      if (g.extreme - l >= general_step && l < darker_limit) {
        g.direction = -1;
        g.extreme = l;
        record(g, now);
      }
    } else {
      g.extreme = std::min(g.extreme, l);
      if (l - g.extreme >= general_step && g.extreme < darker_limit) {
        g.direction = 1;
        g.extreme = l;
        record(g, now);
      }
    }
    Track& r = red_[i];
    if (!r.started) {
      r.started = true;
      r.extreme = c.u;
      r.extreme_v = c.v;
      r.red_state = c.saturated_red;
    } else {
      // The reference colour moves only when a transition is recorded, so a slow drift adds up
      // until it passes the step.
      float du = c.u - r.extreme, dv = c.v - r.extreme_v;
      if ((r.red_state || c.saturated_red) && du * du + dv * dv > red_step * red_step) {
        r.extreme = c.u;
        r.extreme_v = c.v;
        r.red_state = c.saturated_red;
        record(r, now);
      }
    }
  }
  report_.frames = std::max(report_.frames, frame);
  for (auto [tracks, worst] : {std::pair{&general_, &report_.general}, {&red_, &report_.red}}) {
    int flashes = worst_flashes(*tracks, now);
    // Strictly greater, so the report keeps the earliest frame that reached the worst count.
    if (flashes > worst->flashes)
      *worst = {flashes, frame};
  }
}

// The most flashes N such that the pixels with N or more in the last second cover more than a
// quarter of some field.
int FlashMeter::worst_flashes(const std::vector<Track>& tracks, uint32_t frame) {
  int most = 0;
  for (size_t i = 0; i < screen_bytes; ++i) {
    counts_[i] = transitions_within(tracks[i], frame) / 2;
    most = std::max(most, counts_[i]);
  }
  // A field has 107 x 67 = 7169 pixels and a quarter is 1792.25, cut to 1792; more than a quarter
  // therefore means 1793 or more.
  const int limit = static_cast<int>(field_width * field_height * area_share);
  const int w = screen_width + 1;
  int worst = 0;
  for (int n = 1; n <= most; ++n) {
    for (int y = 0; y < screen_height; ++y) {
      int row = 0;
      for (int x = 0; x < screen_width; ++x) {
        row += counts_[screen_offset(x, y)] >= n;
        sums_[(y + 1) * w + x + 1] = sums_[y * w + x + 1] + row;
      }
    }
    bool covered = false;
    for (int y = field_height; y <= screen_height && !covered; ++y) {
      for (int x = field_width; x <= screen_width && !covered; ++x) {
        int area = sums_[y * w + x] - sums_[(y - field_height) * w + x] -
                   sums_[y * w + x - field_width] + sums_[(y - field_height) * w + x - field_width];
        covered = area > limit;
      }
    }
    // Pixels with n + 1 flashes are a subset of those with n, so no higher count can cover a field
    // either.
    if (!covered)
      break;
    worst = n;
  }
  return worst;
}

}  // namespace flashes
