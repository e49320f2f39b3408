// Lookups over the content layout tables.
#include "tools/content/content_layout.h"

#include <algorithm>

namespace content {

// Answers which palette a picture or font uses and which colour indices have a special role;
// palette_role indexes by enum value, so palette_roles must keep PaletteId's order.
const PaletteRole& palette_role(PaletteId id) {
  return palette_roles[static_cast<size_t>(id)];
}

bool is_listed_colour(int index) {
  return std::any_of(listed_colours.begin(), listed_colours.end(),
                     [index](const ListedColour& listed) { return listed.index == index; });
}

bool is_jumping_font_colour(int index) {
  return std::find(jumping_font_colours.begin(), jumping_font_colours.end(), index) !=
         jumping_font_colours.end();
}

// Index 31 passes by the range alone; 132 lies outside it but passes through jumping_font_colours.
bool may_differ_between_palettes(int index) {
  return (index >= 1 && index <= 31) || is_listed_colour(index) || is_jumping_font_colour(index);
}

}  // namespace content
