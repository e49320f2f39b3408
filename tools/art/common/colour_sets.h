// Sets of colour indices a picture may paint with: ramps (neighbouring indices, dark to light) and
// unions of them, with the reserved colours (the wave logo's and the jumping font's, which no
// other picture may use) left out.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace art {

// Indices in order; for a ramp the order is dark to light.
using IndexSet = std::vector<uint8_t>;

// True for the logo's eight listed colours and the jumping font's six.
bool is_reserved_colour(int index);

// Colours first..last (inclusive) in order, without the reserved ones.
IndexSet ramp(int first, int last);
// Colours first..last in order, reserved ones included: only the logo paints with these.
IndexSet ramp_with_reserved(int first, int last);
// The sets one after another, each index once (first occurrence kept).
IndexSet join(std::initializer_list<IndexSet> sets);

// The finale's background colours: the ball letters show through pixels of these.
bool is_finale_background(int index);

}  // namespace art
