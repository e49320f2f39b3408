/*
 * Index 0 joins separately because the ramp starts only at 32.
 */
#include "channel_colours.h"

namespace television_art {

art::IndexSet channel_colours() {
  return art::join({{0}, art::ramp(32, 250)});
}

}  // namespace television_art
