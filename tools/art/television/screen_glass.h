// What the tube's glass does to every channel's picture: rounded corners, as the curved screen
// meets its rubber lip. No sheen of the room's light is drawn into a channel: the set's own glass
// is the key colour, blank, so a streak there could not be kept with it, and one that came and
// went with the channels would belong to the pictures rather than to the glass.
#pragma once

#include "tools/art/common/picture_output.h"

namespace television_art {

art::IndexedPicture on_glass(art::IndexedPicture picture);

}  // namespace television_art
