#include "tools/art/fonts/writer_font.h"

#include <algorithm>
#include <cmath>

#include "tools/art/common/dither.h"
#include "tools/art/fonts/letter_fit.h"

namespace art {

namespace {

// Row 0 and columns 0, 1 and 19 stay blank, so that letters typed on the 20-pixel grid stand
// apart; the capitals fill rows 2-15 and tails may reach row 17.
constexpr LetterBox letter_box{2, 18, 2, 15, 17, 1.4, 0.8, 0.0};

bool inked(const Coverage& letter, int x, int y) {
  return letter.at(x, y) >= 0.5f;
}

// Whether (x, y) lies on a level edge open on the side `side` (-1 above, 1 below): inked, open
// there, in a run of at least three such pixels. A diagonal's stair steps are one or two wide, and
// lighting or darkening them would scatter specks and notches down the stroke.
bool on_level_edge(const Coverage& letter, int x, int y, int side) {
  const auto open = [&](int px) { return inked(letter, px, y) && !inked(letter, px, y + side); };
  if (!open(x)) {
    return false;
  }
  int run = 1;
  for (int px = x - 1; px >= 0 && open(px); --px) {
    ++run;
  }
  for (int px = x + 1; px < letter.width && open(px); ++px) {
    ++run;
  }
  return run >= 3;
}

// The fire from white-hot at the top of the capitals down to a mid red at their feet, which still
// stands out from the black; a one-pixel orange rim under every stem, deep red foot serifs with an
// orange top edge, the hot highlight on the top serifs only. Each level edge takes the
// ramp's colour at its own height, a step lighter above and darker below, so crossbars and
// serifs belong to the stems they join instead of lying on them as pale slabs.
// The ramp is made of colours each palette sets for itself, 24-29 and three of the listed
// colours, so that the finale can light the page its own way: the opening's fire, and in the
// finale the gold of the city's windows.
void draw_letter(SheetCell cell, const Coverage& letter) {
  const IndexSet fire_up = {46, 42, 39, 24, 25, 26, 27, 28};  // dark red .. white-hot
  constexpr uint8_t highlight = 29;
  // The feet: an orange rim along the baseline under the stems, and serifs of deep red with an
  // orange top edge.
  constexpr uint8_t rim = 24, foot_top = 24, deep_red = 42, coolest = 39;
  const size_t coolest_step =
      static_cast<size_t>(std::find(fire_up.begin(), fire_up.end(), coolest) - fire_up.begin());
  const float coolest_level = static_cast<float>(coolest_step) / (fire_up.size() - 1);
  const int middle = (letter_box.top + letter_box.bottom) / 2;
  // The lower rows take the ramp without a dither: at the dark end a pattern of two reds reads as
  // the letter's foot crumbling into the black.
  const int undithered_from = letter_box.bottom - 4;
  for (int y = 1; y < cell.rows(); ++y) {
    for (int x = 2; x <= 18; ++x) {
      if (!inked(letter, x, y)) {
        if (letter.at(x, y) >= 0.3f) {
          cell.at(x, y) = fire_up.front();  // a dark-red fringe softens the stairs
        }
        continue;
      }
      const float t = std::clamp(static_cast<float>(y - letter_box.top) /
                                     static_cast<float>(letter_box.bottom - letter_box.top),
                                 0.0f, 1.0f);
      const float level = 0.95f - (0.95f - coolest_level) * t;
      const float threshold = y >= undithered_from ? 0.5f : bayer8(x, y);
      const uint8_t here = ramp_step(fire_up, level, threshold);
      const auto shifted = [&](int steps) {  // `steps` lighter on the ramp, or darker if negative
        const auto at = std::find(fire_up.begin(), fire_up.end(), here) - fire_up.begin();
        return fire_up[static_cast<size_t>(
            std::clamp<long>(at + steps, 0, static_cast<long>(fire_up.size()) - 1))];
      };
      // A foot: the lowest rows, where a stem or a bar stands on the baseline.
      const bool foot = y >= letter_box.bottom - 2;
      uint8_t colour = here;
      if (on_level_edge(letter, x, y, 1)) {
        // Under a stem the foot ends in the rim; a serif reaching out beyond it is a deep red
        // plate under its own orange top edge.
        const bool under_stem = inked(letter, x, y - 1) && inked(letter, x, y - 2);
        colour = !foot ? shifted(-2) : under_stem ? rim : deep_red;
      } else if (on_level_edge(letter, x, y, -1)) {
        if (y - letter_box.top <= 1) {
          colour = y == letter_box.top ? highlight : fire_up.back();
        } else {
          colour = foot ? foot_top : shifted(2);
        }
      } else if (!inked(letter, x - 1, y) && y <= middle) {
        colour = shifted(1);
      }
      cell.at(x, y) = colour;
    }
  }
}

}  // namespace

IndexedPicture render_writer_font(const ArtPalette& /*palette*/) {
  const OutlineFace face("DejaVuSansMono-Bold.ttf");
  IndexedPicture sheet = blank_sheet(writer_layout, 0);
  for (size_t g = 0; g < writer_layout.glyphs.size(); ++g) {
    const Coverage letter = fit_letter(face, writer_layout.glyphs[g], writer_layout.cell_width,
                                       writer_layout.cell_rows, letter_box);
    draw_letter(sheet_cell(&sheet, writer_layout, g), letter);
  }
  CellRules rules;
  rules.blank = 0;
  rules.blank_rows = {0};
  rules.blank_columns = {0, 1, 19};
  rules.colours = [](char) { return join({ramp_with_reserved(24, 29), {39, 42, 46}}); };
  require_cell_rules(sheet, writer_layout, rules);
  return sheet;
}

}  // namespace art
