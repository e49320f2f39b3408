// The trial run, in this process.
#include "programs/frontend/run_map.h"

#include <cstdio>
#include <limits>
#include <string>

#include "frame/pc_layout.h"
#include "frame/run_order.h"
#include "programs/frontend/demo_run.h"
#include "programs/frontend/run_states.h"

namespace frontend {

// The hooks capture this, so the mapper must stay at its address and outlive the run. Keys set for
// frame 0 are delivered here, before the demo starts.
RunMapper::RunMapper(host::VirtualPc& pc, const RunPlan& plan)
    : pc_(pc), max_frames_(plan.max_frames), keys_(plan.keys, pc) {
  pc.hooks.retrace_started = [this](uint64_t frame) { retrace_started(frame); };
  pc.hooks.state_entered = [this](uint64_t frame, const char* state) {
    state_entered(frame, state);
  };
  keys_.retrace_started(0);
}

void RunMapper::retrace_started(uint64_t frame) {
  // The limit itself is still played: with 100, the run stops as retrace 101 begins. The exception
  // leaves through pc.run and is caught in map_run.
  if (frame > max_frames_)
    throw RunStopped(exit_frame_limit, "");
  if (waiting_for_picture_ && screen_shows_a_picture()) {
    facts_.first_pictures.back() = frame;
    waiting_for_picture_ = false;
  }
  keys_.retrace_started(frame);
}

void RunMapper::state_entered(uint64_t frame, const char* state) {
  run_.states.push_back({frame, state});
  // Each state gets exactly one entry, so first_pictures runs parallel to run_.states. The entry
  // frame stands until retrace_started finds a later first picture, and for good if none comes.
  facts_.first_pictures.push_back(frame);
  waiting_for_picture_ = !screen_shows_a_picture();
  // Only stage B's port writes are looked at: the fades' thousands a frame elsewhere pass by.
  bool in_stage_b = run_.states.back().state == state::stage_b;
  if (in_stage_b)
    pc_.hooks.port_written = [this](uint16_t port, uint8_t value) { port_written(port, value); };
  else
    pc_.hooks.port_written = nullptr;
  keys_.state_entered(frame, state);
}

// The keyboard line's openings during stage B find the writer's pages.
void RunMapper::port_written(uint16_t port, uint8_t value) {
  if (port != pic_mask_port)
    return;
  // A clear bit in the mask opens the line. Only the change from closed to open counts, so writing
  // the mask again while the line is open reports nothing.
  bool opens = (value & keyboard_line) == 0;
  bool opened = opens && !line_open_;
  line_open_ = opens;
  if (!opened)
    return;
  writer_pages_.line_opened(pc_.retraces());
}

// A picture: any pixel in a colour that the DAC does not hold at black.
bool RunMapper::screen_shows_a_picture() const {
  const auto& dac = pc_.dac();
  // Working out the lit colours once leaves a single lookup per pixel in the loop below.
  bool lit[dac_colours];
  for (size_t colour = 0; colour < dac_colours; ++colour)
    lit[colour] = dac[colour * 3] != 0 || dac[colour * 3 + 1] != 0 || dac[colour * 3 + 2] != 0;
  const uint8_t* screen = pc_.screen();
  for (size_t i = 0; i < screen_bytes; ++i) {
    if (lit[screen[i]])
      return true;
  }
  return false;
}

// The chapters are made from the facts, so those must be filled in first. The map is moved out, so
// this can be called only once.
PlainRun RunMapper::finish(uint64_t last_retrace) {
  facts_.writer_pages = writer_pages_.pages();
  facts_.scroller_resumes = writer_pages_.resumes();
  run_.last_retrace = last_retrace;
  run_.chapters = make_chapters(run_.states, facts_);
  return std::move(run_);
}

std::optional<PlainRun> map_run(const std::filesystem::path& directory, const RunPlan& plan) {
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  if (!nowhere)
    return std::nullopt;
  std::optional<PlainRun> run;
  {
    host::VirtualClock clock;
    host::VirtualPc pc(clock, directory, nowhere, nowhere);
    RunMapper mapper(pc, plan);
    int code = 0;
    try {
      code = pc.run(demo_main);
    } catch (const RunStopped& stop) {
      code = stop.exit_code();
    }
    // At the frame limit the machine may already have begun the next retrace; the minimum keeps
    // the map within the plan.
    PlainRun mapped = mapper.finish(std::min(pc.retraces(), plan.max_frames));
    // A map without states is refused because PlainRun::state_at takes the first one
    // unconditionally.
    if ((code == 0 || code == exit_frame_limit) && !mapped.states.empty())
      run = std::move(mapped);
  }
  host::install_machine(nullptr);  // that machine is gone; the next run installs its own
  std::fclose(nowhere);
  return run;
}

std::optional<PlainRun> map_plain_run(const std::filesystem::path& directory) {
  RunPlan plain;
  // No frame can be greater than this, so the limit in retrace_started never applies.
  plain.max_frames = std::numeric_limits<uint64_t>::max();
  return map_run(directory, plain);
}

}  // namespace frontend
