// The trial run that maps a run before it is played: the demo is deterministic, so a run on the
// virtual clock, as fast as the machine goes, with nothing reaching this process's streams, gives
// the states it enters, the retraces it reaches and its chapters. The window and the page map the
// plain run (no keys but its automatic Escape); the recorder maps its own keys and frame limit.
// demo_main gives every record its start value first, so a later run here starts alike.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/chapters.h"
#include "programs/frontend/key_player.h"
#include "programs/frontend/run_moments.h"
#include "programs/frontend/run_plan.h"

namespace frontend {

// Watches a run through the machine's hooks (it sets retrace_started and state_entered, and
// port_written during stage B) and notes its map.
class RunMapper {
 public:
  RunMapper(host::VirtualPc& pc, const RunPlan& plan);
  // The map once the run has ended, with `last_retrace` the retraces it made.
  PlainRun finish(uint64_t last_retrace);

 private:
  void retrace_started(uint64_t frame);
  void state_entered(uint64_t frame, const char* state);
  void port_written(uint16_t port, uint8_t value);
  bool screen_shows_a_picture() const;

  host::VirtualPc& pc_;
  uint64_t max_frames_;
  KeyPlayer keys_;
  PlainRun run_;
  RunFacts facts_;
  bool waiting_for_picture_ = false;
  bool line_open_ = false;
  WriterPageFinder writer_pages_;
};

// Maps the run of the demo in `directory` under `plan`. Empty when the run did not end by itself
// (return code 0) or at the plan's frame limit: the real run will say why.
std::optional<PlainRun> map_run(const std::filesystem::path& directory, const RunPlan& plan);

// The plain run: no keys of its own, no frame limit.
std::optional<PlainRun> map_plain_run(const std::filesystem::path& directory);

}  // namespace frontend
