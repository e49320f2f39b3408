// WCAG 2.3.1's general-flash and red-flash thresholds, measured on the VGA's pictures retrace by
// retrace. Per pixel, a transition is a change of relative luminance of at least 0.1 from the
// last extreme, the darker state below 0.8 (a red transition: a change of more than 0.2 in CIE
// 1976 u'v' to or from a saturated red, R / (R + G + B) >= 0.8); two opposing transitions are a
// flash. A second (the last 70.086 retraces) counts N flashes where the pixels that flashed at
// least N times in it cover more than a quarter of some 10-degree field: a 341 x 256 rectangle
// of a 1024 x 768 screen, which on the 320 x 200 screen shown at 4:3 is 107 x 67 pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/pc_layout.h"

namespace flashes {

// The 10-degree field on the screen, and the share of it the flashing area may cover.
constexpr int field_width = 107;  // 320 x 341 / 1024
constexpr int field_height = 67;  // 200 x 256 / 768
constexpr double area_share = 0.25;
constexpr int flashes_allowed = 3;  // in any one second

struct Second {
  int flashes = 0;     // the most flashes over a quarter of a field in a second ending here
  uint64_t frame = 0;  // the retrace that second ends at
};

struct FlashReport {
  Second general;  // the worst second of each kind
  Second red;
  uint64_t frames = 0;
  bool passes() const {
    return general.flashes <= flashes_allowed && red.flashes <= flashes_allowed;
  }
};

class FlashMeter {
 public:
  FlashMeter();
  // Retrace `frame` shows `screen` in the colours of `dac` (6-bit values).
  void add(uint64_t frame, const uint8_t* screen, const std::array<uint8_t, dac_values>& dac);
  const FlashReport& report() const { return report_; }

 private:
  // One pixel's history of one kind: its last extreme and the retraces of its transitions.
  struct Track {
    float extreme = 0;  // general: luminance; red: the state's u'
    float extreme_v = 0;
    float low = 0, high = 0;  // general, before the first transition
    int8_t direction = 0;     // of the last transition, 0 before the first
    bool red_state = false;
    bool started = false;
    uint8_t count = 0;  // transitions in `times`, the newest last
    std::array<uint32_t, 15> times{};
  };
  static void record(Track& track, uint32_t frame);
  static int transitions_within(const Track& track, uint32_t frame);
  int worst_flashes(const std::vector<Track>& tracks, uint32_t frame);

  std::vector<Track> general_;
  std::vector<Track> red_;
  std::vector<int> counts_;
  std::vector<int> sums_;
  FlashReport report_;
};

}  // namespace flashes
