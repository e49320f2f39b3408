// Which retrace each refresh of the display shows when presents follow the display's vblank: the
// newest retrace that has begun by the time the present must go out, each at most once, with a
// retrace that is overtaken before any vblank never shown. Pure arithmetic on host nanoseconds,
// so that it can be driven by a made-up display clock.
#pragma once

#include <cstdint>

namespace window {

class VblankSchedule {
 public:
  // `period_ns`: one refresh of the display. `presents_wait`: a present comes back only after the
  // display's vblank (the renderer has vsync), which then tells where the vblanks really are.
  VblankSchedule(uint64_t period_ns, bool presents_wait);

  uint64_t period_ns() const { return period_ns_; }
  // The display's refresh changed (a new display mode); the vblanks' phase is kept.
  void set_period(uint64_t period_ns);
  // How long before its vblank a present is issued: time to draw and hand over the picture.
  uint64_t lead_ns() const { return lead_ns_; }

  // Whether a picture waits for the next vblank.
  bool has_pending() const { return pending_ != 0; }
  // When the next present must be issued (host time); only meaningful once a picture was ready.
  uint64_t due_ns() const { return next_vblank_ns_ - lead_ns_; }
  // The vblank that due_ns() prepares for.
  uint64_t vblank_ns() const { return next_vblank_ns_; }

  // Retrace `frame` (>= 1) has a new picture at host time `now_ns`. Returns the waiting retrace it
  // takes the place of (0: none), a picture the display will never show.
  uint64_t picture_ready(uint64_t frame, uint64_t now_ns);
  // The picture waiting is the one on display again: nothing to present. Returns that retrace.
  uint64_t withdraw();
  // At or after due_ns(): the retrace to present for this vblank, or 0 when no new one began
  // (the display simply shows the last one again). Moves on to the next vblank still ahead.
  uint64_t take(uint64_t now_ns);
  // The present taken last went out at `issued_ns` and came back at `returned_ns`. Where presents
  // wait and this one did (a driver with frames queued may return at once), it came back at the
  // display's real vblank, and the next one is a period on: the grid follows the display even
  // where its reported rate is rounded. Otherwise the grid is the schedule's own.
  void presented(uint64_t issued_ns, uint64_t returned_ns);
  // Whether a present that came back at `returned_ns` missed the vblank it was taken for.
  bool missed(uint64_t vblank_ns, uint64_t returned_ns) const;

 private:
  void move_past(uint64_t now_ns);

  uint64_t period_ns_;
  uint64_t lead_ns_;
  bool presents_wait_;
  uint64_t next_vblank_ns_ = 0;
  uint64_t pending_ = 0;
  bool started_ = false;
};

}  // namespace window
