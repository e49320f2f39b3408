#include "tools/art/fonts/letter_fit.h"

#include <algorithm>

namespace art {

namespace {

constexpr float ink_level = 0.5f;

// The rows and columns of a map that hold ink, rows counted from the baseline (negative above).
struct Ink {
  int left = 1 << 20, right = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
  int width() const { return right - left + 1; }
  int rows() const { return bottom - top + 1; }
};

Ink ink_of(const Coverage& map) {
  Ink ink;
  for (int y = 0; y < map.rows; ++y) {
    for (int x = 0; x < map.width; ++x) {
      if (map.at(x, y) >= ink_level) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y - map.top);
        ink.bottom = std::max(ink.bottom, y - map.top);
      }
    }
  }
  return ink;
}

struct Setting {
  double em_rows;
  int baseline;  // the cell row just under the baseline's ink, i.e. of baseline-relative row 0
};

// The em at which a flat capital (H) fills the capitals' rows exactly, and where its baseline
// falls in the cell.
Setting calibrate(const OutlineFace& face, const LetterBox& box) {
  const int cap_rows = box.bottom - box.top + 1;
  double em_rows = cap_rows / face.cap_height();
  Ink ink;
  for (int tries = 0; tries < 40; ++tries) {
    ink = ink_of(face.render('H', em_rows * box.stretch, em_rows, box.bolder_x, box.bolder_y));
    if (ink.rows() == cap_rows) {
      break;
    }
    em_rows *= ink.rows() > cap_rows ? 0.99 : 1.01;
  }
  return {em_rows, box.bottom - ink.bottom};
}

}  // namespace

Coverage fit_letter(const OutlineFace& face, char c, int cell_width, int cell_rows,
                    const LetterBox& box) {
  const Setting setting = calibrate(face, box);
  const int columns = box.right - box.left + 1;
  double em_rows = setting.em_rows;
  double em_width = em_rows * box.stretch;
  Coverage glyph = face.render(c, em_width, em_rows, box.bolder_x, box.bolder_y);
  Ink ink = ink_of(glyph);
  int baseline = setting.baseline;
  // A tail that hangs below the last row shrinks its letter as a whole, hung from the capitals'
  // top; broad letters (M, W) are narrowed until they fit.
  const bool hangs_low = ink.bottom + setting.baseline > box.lowest;
  for (int tries = 0; tries < 40; ++tries) {
    if (hangs_low && ink.rows() > box.lowest - box.top + 1) {
      em_rows *= 0.98;
      em_width *= 0.98;
    } else if (ink.width() > columns) {
      em_width *= 0.97;
    } else {
      break;
    }
    glyph = face.render(c, em_width, em_rows, box.bolder_x, box.bolder_y);
    ink = ink_of(glyph);
  }
  // Narrow letters are broadened, so that a font set on a fixed grid keeps even gaps.
  for (int tries = 0; tries < 60 && ink.width() < box.least_width; ++tries) {
    const Coverage wider = face.render(c, em_width * 1.03, em_rows, box.bolder_x, box.bolder_y);
    if (ink_of(wider).width() > columns) {
      break;
    }
    em_width *= 1.03;
    glyph = wider;
    ink = ink_of(glyph);
  }
  if (hangs_low) {
    baseline = box.top - ink.top;
  }

  Coverage cell;
  cell.width = cell_width;
  cell.rows = cell_rows;
  cell.values.assign(static_cast<size_t>(cell_width) * cell_rows, 0.0f);
  const int dx = box.left + (columns - ink.width()) / 2 - ink.left;
  const int dy = baseline - glyph.top;
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      const int cx = x + dx, cy = y + dy;
      if (cx >= box.left && cx <= box.right && cy >= box.top && cy <= box.lowest) {
        cell.values[static_cast<size_t>(cy) * cell_width + cx] = glyph.at(x, y);
      }
    }
  }
  return cell;
}

}  // namespace art
