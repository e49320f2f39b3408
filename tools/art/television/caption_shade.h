// The typewriter writes over the upper part of a channel's picture: the pictures dim there, as a
// studio darkens the picture behind a caption, so that the light letters keep their edges.
#pragma once

#include "tools/art/common/colour.h"

namespace television_art {

struct CaptionShade {
  float level;     // brightness kept in the dimmed rows, 0..1
  int dim_rows;    // rows 0 .. dim_rows - 1 are dimmed fully
  int clear_from;  // from this row down the picture is as painted; between, a smooth ramp
};

// The brightness kept at `row`: the level down to dim_rows, then a smoothstep up to 1 at
// clear_from.
float caption_keep(const CaptionShade& shade, int row);

void shade_caption_area(art::RgbImage* image, const CaptionShade& shade);

}  // namespace television_art
