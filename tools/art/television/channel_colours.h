// The colours a channel picture may paint with: the base ramps, without the reserved colours and
// without the set's own colours 1-31, which carry the typewriter's letters and the cabinet.
#pragma once

#include "tools/art/common/colour_sets.h"

namespace television_art {

art::IndexSet channel_colours();

}  // namespace television_art
