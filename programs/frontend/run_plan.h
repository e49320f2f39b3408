// What a virtual-clock run is asked to do, the same for the recorder's command line and the
// page's check address: the keys pressed when, the frames handed over, and the frame limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "programs/frontend/frame_selection.h"
#include "programs/frontend/key_schedule.h"

namespace frontend {

constexpr uint64_t default_frame_limit = 200000;

struct RunPlan {
  std::vector<KeyPress> keys;
  FrameSelection frames;
  uint64_t max_frames = default_frame_limit;  // the run stops before retrace max_frames + 1
};

// FRAME:NAME, e.g. 700:esc: a make code pressed as retrace FRAME begins. False with a one-line
// reason otherwise.
bool parse_key_press(const std::string& value, KeyPress* key, std::string* error);

// A frame limit: a whole number from 1.
bool parse_frame_limit(const std::string& value, uint64_t* max_frames, std::string* error);

}  // namespace frontend
