// What happened to each retrace's picture on its way to the display, for `velmarin --stats`:
// presented, unchanged (the display showed it already), dropped (overtaken before it could be
// shown) or, of those presented, late; and the longest gap during which the display was not up
// to date: between two presents, where a picture found unchanged counts as one presented; and the
// seeks, with the longest time one took from its key to its picture.
#pragma once

#include <cstdint>
#include <string>

namespace window {

class TimingStats {
 public:
  void retrace_began() { ++retraces_; }
  // A present went out at the demo's time `demo_ns`; `late` if it missed the moment it was due.
  void presented(uint64_t demo_ns, bool late);
  // Retrace at the demo's time `demo_ns` found its picture on display already.
  void unchanged(uint64_t demo_ns);
  void dropped() { ++dropped_; }
  // The demo's clock jumped to another retrace: the next present starts a new gap.
  void seeked() { any_shown_ = false; }
  // A seek's picture went to the display `ns` host nanoseconds after its key.
  void seek_landed(uint64_t ns);

  uint64_t retraces() const { return retraces_; }
  uint64_t presents() const { return presented_; }
  uint64_t unchanged_count() const { return unchanged_; }
  uint64_t dropped_count() const { return dropped_; }
  uint64_t late_count() const { return late_; }
  uint64_t longest_gap_ns() const { return longest_gap_ns_; }
  uint64_t seeks() const { return seeks_; }
  uint64_t longest_seek_ns() const { return longest_seek_ns_; }

  // The report, several lines ending in '\n'; `how` says how frames were presented, e.g.
  // "vsync at 60 Hz, software renderer".
  std::string report(const std::string& program, const std::string& how) const;

 private:
  void up_to_date(uint64_t demo_ns);

  uint64_t retraces_ = 0;
  uint64_t presented_ = 0;
  uint64_t unchanged_ = 0;
  bool any_shown_ = false;
  uint64_t dropped_ = 0;
  uint64_t late_ = 0;
  uint64_t last_shown_ns_ = 0;
  uint64_t longest_gap_ns_ = 0;
  uint64_t seeks_ = 0;
  uint64_t longest_seek_ns_ = 0;
};

}  // namespace window
