// Presenting: latest shows each new picture as its retrace begins; vsync converts it at once (the
// demo then draws the next one into VGA memory) and shows the newest at the vblank.
#include "programs/window/presenter.h"

#include <algorithm>
#include <cstring>

#include "platform/host/real_clock.h"
#include "platform/host/vga_timing.h"

namespace window {
namespace {

constexpr uint64_t ns_per_second = 1'000'000'000;

void take_picture(Picture* picture, uint64_t frame, const host::VirtualPc& pc) {
  picture->frame = frame;
  std::memcpy(picture->screen.data(), pc.screen(), screen_bytes);
  picture->dac = pc.dac();
}

}  // namespace

Presenter::Presenter(PictureDisplay& display, DemoClock& clock, TimingStats& stats)
    : display_(display), clock_(clock), stats_(stats), schedule_(ns_per_second / 60, false) {}

void Presenter::start(PresentMode mode, int refresh_hz, bool presents_wait) {
  mode_ = mode;
  schedule_ = VblankSchedule(ns_per_second / std::max(refresh_hz, 1), presents_wait);
  running_ = true;
}

void Presenter::stop() {
  if (schedule_.withdraw() != 0)
    stats_.dropped();  // the run ended before its vblank came
  running_ = false;
  shown_.frame = 0;
  waiting_.frame = 0;
}

void Presenter::display_changed(int refresh_hz) {
  schedule_.set_period(ns_per_second / std::max(refresh_hz, 1));
  redraw();
}

void Presenter::switch_look() {
  display_.set_look(look::other_look(display_.look()));
  // A picture waiting for the vblank was drawn in the old look: draw it again.
  if (schedule_.has_pending() && waiting_.frame != 0)
    display_.upload(waiting_.screen.data(), waiting_.dac);
  redraw();
}

void Presenter::redraw() {
  display_.contents_lost();
  if (!running_ || shown_.frame == 0 || schedule_.has_pending())
    return;
  display_.upload(shown_.screen.data(), shown_.dac);
  display_.show();
}

bool Presenter::same_as_shown(const host::VirtualPc& pc) const {
  return shown_.frame != 0 && pc.dac() == shown_.dac &&
         std::memcmp(pc.screen(), shown_.screen.data(), screen_bytes) == 0;
}

void Presenter::retrace_started(uint64_t frame, const host::VirtualPc& pc) {
  stats_.retrace_began();
  if (!running_)
    return;
  if (same_as_shown(pc)) {
    shown_.frame = frame;  // the display shows this retrace's picture too
    stats_.unchanged(clock_.demo_ns());
    if (schedule_.withdraw() != 0)
      stats_.dropped();
    return;
  }
  if (mode_ == PresentMode::latest)
    present_latest(frame, pc);
  else
    queue_for_vblank(frame, pc);
}

// When presenting falls behind the clock, the machine reports the retraces missed one after
// another; only the newest is worth showing, or each late present would make the next one later.
void Presenter::present_latest(uint64_t frame, const host::VirtualPc& pc) {
  if (host::retraces_begun(pc.now()) > frame) {
    stats_.dropped();
    return;
  }
  take_picture(&shown_, frame, pc);
  display_.upload(pc.screen(), pc.dac());
  display_.show();
  uint64_t shown_ns = clock_.demo_ns();
  // Late: on the display only after the next retrace had begun.
  stats_.presented(shown_ns, shown_ns >= host::ns_until_dot((frame + 1) * host::dots_per_frame));
}

void Presenter::queue_for_vblank(uint64_t frame, const host::VirtualPc& pc) {
  take_picture(&waiting_, frame, pc);
  display_.upload(pc.screen(), pc.dac());
  if (schedule_.picture_ready(frame, clock_.host_ns()) != 0)
    stats_.dropped();
}

void Presenter::idle() {
  if (!running_ || mode_ != PresentMode::vsync)
    return;
  while (schedule_.has_pending() && clock_.host_ns() >= schedule_.due_ns()) {
    uint64_t vblank = schedule_.vblank_ns();
    uint64_t frame = schedule_.take(clock_.host_ns());
    if (frame == 0)
      continue;
    uint64_t issued = clock_.host_ns();
    display_.show();
    uint64_t returned = clock_.host_ns();
    schedule_.presented(issued, returned);
    std::swap(shown_, waiting_);
    stats_.presented(clock_.demo_ns(), schedule_.missed(vblank, returned));
  }
}

uint64_t Presenter::wake_ns() const {
  if (!running_ || mode_ != PresentMode::vsync || !schedule_.has_pending())
    return DemoClock::no_wake;
  return schedule_.due_ns();
}

}  // namespace window
