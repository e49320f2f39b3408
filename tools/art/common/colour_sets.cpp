/*
 * Builds ordered lists of colour indices for the mapping code to choose from, and tells whether an
 * index belongs to a special group. List order is kept throughout, since it carries the
 * dark-to-light order.
 */
#include "tools/art/common/colour_sets.h"

#include <algorithm>
#include <array>

#include "tools/content/content_layout.h"

namespace art {

bool is_reserved_colour(int index) {
  for (const auto& listed : content::listed_colours) {
    if (listed.index == index) {
      return true;
    }
  }
  return std::find(content::jumping_font_colours.begin(), content::jumping_font_colours.end(),
                   index) != content::jumping_font_colours.end();
}

IndexSet ramp(int first, int last) {
  IndexSet out;
  // The counter is an int so that a last of 255 can end the loop; a last below first gives an
  // empty set.
  for (int i = first; i <= last; ++i) {
    if (!is_reserved_colour(i)) {
      out.push_back(static_cast<uint8_t>(i));
    }
  }
  return out;
}

IndexSet ramp_with_reserved(int first, int last) {
  IndexSet out;
  for (int i = first; i <= last; ++i) {
    out.push_back(static_cast<uint8_t>(i));
  }
  return out;
}

IndexSet join(std::initializer_list<IndexSet> sets) {
  std::array<bool, 256> seen{};
  IndexSet out;
  for (const auto& set : sets) {
    for (uint8_t i : set) {
      // Joining {3, 4} and {4, 5} gives 3, 4, 5.
      if (!seen[i]) {
        seen[i] = true;
        out.push_back(i);
      }
    }
  }
  return out;
}

bool is_finale_background(int index) {
  return (index >= 0 && index <= 12) || index == 31 || (index >= 128 && index <= 255);
}

}  // namespace art
