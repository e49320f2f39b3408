// Where a player's seek leads, one rule for the window and the page (through the wasm): every seek
// lands on a retrace of the plain run.
//   - Time seeks (5 s, 10 s, 1 min) land on the last retrace begun by the moment that far off,
//     never before the start nor past the last retrace before the end (a seek does not end the
//     demo); the tenths land at that tenth of the run's retraces, below the end alike.
//   - The retrace steps go one back (none at the start) or one on (none at the end).
//   - Page Down goes to the next chapter's first picture, none from the last; Page Up back to
//     the start of the chapter under way, or within its first chapter_grace retraces to the one
//     before (from the first, its start).
//   - Home goes to retrace 0; End to the run's last retrace, where the demo says farewell.
#pragma once

#include <cstdint>
#include <optional>

#include "programs/frontend/key_map.h"
#include "programs/frontend/run_moments.h"

namespace frontend {

// Within its first second, Page Up goes on to the chapter before the one under way.
constexpr uint64_t chapter_grace = 70;

// The retrace `action` leads to from retrace `frame`, or none for an action that is no seek or
// leads nowhere from there.
std::optional<uint64_t> seek_target(const ActionName& action, uint64_t frame, const PlainRun& run);

}  // namespace frontend
