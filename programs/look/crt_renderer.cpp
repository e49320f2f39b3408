// The CRT look's software renderer: tables from crt_model.h's formulas, then look-ups.
#include "programs/look/crt_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "platform/host/vga_dac.h"
#include "programs/look/crt_figures.h"
#include "programs/look/crt_model.h"

namespace look {
namespace {

constexpr int lines = screen_height * lines_per_row;

// The pitch is in bytes, not pixels, so the step to row y is taken on a byte pointer.
uint32_t* out_row(uint32_t* pixels, size_t pitch, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + y * pitch);
}

}  // namespace

void CrtRenderer::set_grille(bool on) {
  if (on == grille_)
    return;
  grille_ = on;
  // set_size raises both sizes to at least 1, so 0 matches no request and its early return cannot
  // keep the old tables. Until it runs again, render has no output rows and returns {0, 0}.
  width_ = height_ = 0;  // the tables are made again at the next size
  drawn_ = false;
}

// Works out everything that depends on the size alone, so that render is left with look-ups: the
// source pixels under each output column, the light-to-drive table, and for each output row its
// screen rows and blending table.
void CrtRenderer::set_size(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_)
    return;
  width_ = width;
  height_ = height;

  columns_.assign(width_, Column{});
  for (int x = 0; x < width_; ++x) {
    // The output pixel's centre in source pixels. At 1280 across a 320-pixel row, x = 4 gives u =
    // 1.125: pixel 1 has a share of 0.84375 and pixel 0 the other 0.15625. An edge's ramp reaches
    // 0.25 pixel, so one neighbour each side is enough.
    double u = (x + 0.5) * screen_width / width_;
    Column& column = columns_[x];
    column.index = std::min(static_cast<int>(u), screen_width - 1);
    for (int k = 0; k < 3; ++k) {
      int index = column.index - 1 + k;
      // A neighbour off the screen keeps share 0, which drive_rows skips; that also keeps it from
      // reading outside the row.
      if (index >= 0 && index < screen_width)
        column.share[k] = static_cast<float>(spread_share(u, index));
    }
  }

  // One entry more than light_steps, so that full light has an index of its own.
  light_level_.resize(light_steps + 1);
  for (int i = 0; i <= light_steps; ++i)
    light_level_[i] = static_cast<uint8_t>(
        std::lround(light_drive(static_cast<double>(i) / light_steps) * (drive_levels - 1)));

  // Output rows at the same place within a screen row's two lines share a table.
  double scale = grille_ ? static_cast<double>(width_) / screen_width : 0;
  // Column 1 is not red's stripe and column 0 is, which gives the two gains. With the grille off
  // the scale is 0, below mask_min_scale, so both are 1.
  double dim = mask_gain(1, 0, scale), lit = mask_gain(0, 0, scale);
  std::map<std::pair<long long, bool>, size_t> known;
  rows_.assign(height_, OutputRow{});
  tables_.clear();
  for (int y = 0; y < height_; ++y) {
    double top = static_cast<double>(y) * lines / height_;
    double bottom = static_cast<double>(y + 1) * lines / height_;
    double middle = (top + bottom) / 2;
    OutputRow& row = rows_[y];
    row.row = std::min(static_cast<int>(middle / lines_per_row), screen_height - 1);
    double first_line = row.row * lines_per_row;
    // An output row blends just two screen rows: the one its middle lies in and the nearer of
    // those above and below. From the second of the row's two lines on, that is the one below.
    bool below = middle >= first_line + lines_per_row / 2.0;
    int neighbour = row.row + (below ? 1 : -1);
    // Index screen_height stands for the black beyond the picture's edge; drives_ has an extra row
    // of zeros for it.
    row.neighbour = neighbour < 0 || neighbour >= screen_height ? screen_height : neighbour;
    // The output row's height is the same for all y, so its offset and the side of its neighbour
    // settle the table. Rounding to 1e-9 lets offsets that differ by floating-point noise match.
    // At 800 output rows the offsets are 0, 0.5, 1 and 1.5, so four tables serve them all.
    auto key = std::make_pair(std::llround((top - first_line) * 1e9), below);
    auto found = known.find(key);
    if (found != known.end()) {
      row.table = found->second;
      continue;
    }
    // Line pitches from the first line of this row: its own two lines, then the neighbour's.
    double t = top - first_line, b = bottom - first_line;
    // The neighbour's line centres then lie at 2.5 and 3.5 below, or at -1.5 and -0.5 above.
    double other = below ? lines_per_row : -lines_per_row;
    RowTable table;
    double own_share[drive_levels], neighbour_share[drive_levels], light[drive_levels];
    // The spot widens with its own light, so the shares have to be found for each drive level, not
    // once a row.
    for (int q = 0; q < drive_levels; ++q) {
      light[q] = gun_light(static_cast<double>(q) / (drive_levels - 1));
      double sigma = spot_sigma(light[q]);
      own_share[q] = neighbour_share[q] = 0;
      for (int line = 0; line < lines_per_row; ++line) {
        own_share[q] += line_share(t, b, line + 0.5, sigma);
        neighbour_share[q] += line_share(t, b, other + line + 0.5, sigma);
      }
    }
    for (int m = 0; m < 2; ++m) {
      double gain = m ? lit : dim;
      for (int a = 0; a < drive_levels; ++a) {
        for (int n = 0; n < drive_levels; ++n) {
          // The two rows add up as light and only the sum is turned back into a drive, which is
          // why the table needs a cell for each pair of drives. light_drive clamps sums above 1.
          double sum = light[a] * own_share[a] + light[n] * neighbour_share[n];
          // Laid out as gain, own drive, neighbour's drive, with the dim half first; render's
          // pointers and index arithmetic depend on this order.
          table[(m * drive_levels + a) * drive_levels + n] =
              static_cast<uint8_t>(std::lround(light_drive(gain * sum) * 255));
        }
      }
    }
    known.emplace(key, tables_.size());
    row.table = tables_.size();
    tables_.push_back(table);
  }
  // The extra last row stays zero because drive_rows stops at screen_height. Clearing drawn_ makes
  // the next render refill the others.
  drives_.assign(static_cast<size_t>(screen_height + 1) * width_ * 3, 0);
  drawn_ = false;
}

// Which screen rows changed since the last picture, and from them, which rows of drives: the glow
// carries a row's light glow_radius rows up and down.
void CrtRenderer::mark_changes(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                               bool whole) {
  // A palette change can recolour pixels whose indices stayed the same, so it counts as a change
  // of every row.
  whole = whole || !drawn_ || dac != last_dac_;
  for (int y = 0; y < screen_height; ++y) {
    size_t at = screen_offset(0, y);
    changed_[y] = whole || std::memcmp(screen + at, &last_screen_[at], screen_width) != 0;
  }
  constexpr int r = glow_radius;
  for (int y = 0; y < screen_height; ++y) {
    bool dirty = false;
    // If only row 50 changed, rows 45 to 55 become dirty.
    for (int k = std::max(0, y - r); k <= std::min(screen_height - 1, y + r) && !dirty; ++k)
      dirty = changed_[k];
    dirty_[y] = dirty;
  }
  // Kept for the next call, and copied only after the comparison above has used the old picture.
  std::memcpy(last_screen_.data(), screen, screen_bytes);
  last_dac_ = dac;
  drawn_ = true;
}

// Only lit pixels spread light, so a black area costs nothing: each lit pixel adds its share to
// the pixels within the kernel, and a row without light adds nothing down the rows.
void CrtRenderer::glow(const std::array<std::array<float, 3>, dac_colours>& lights,
                       const std::array<bool, dac_colours>& dark, const uint8_t* screen) {
  // The Gaussian splits into a pass along the rows and one down them. Down the rows its deviation
  // is 1.2 / 1.2 = 1 row.
  static const auto across = glow_taps(glow_sigma), down = glow_taps(glow_sigma / pixel_aspect);
  constexpr int r = glow_radius;
  for (int y = 0; y < screen_height; ++y) {
    // blur_ and lit_rows_ keep an unchanged row's result from earlier pictures, and the pass down
    // the rows reads it again.
    if (!changed_[y])
      continue;
    const uint8_t* row = screen + screen_offset(0, y);
    float* out = &blur_[size_t{screen_offset(0, y)} * 3];
    std::fill(out, out + screen_width * 3, 0.0f);
    lit_rows_[y] = false;
    for (int x = 0; x < screen_width; ++x) {
      if (dark[row[x]])
        continue;
      lit_rows_[y] = true;
      const auto& light = lights[row[x]];
      for (int sx = std::max(0, x - r); sx <= std::min(screen_width - 1, x + r); ++sx) {
        float tap = across[sx - x + r];
        for (int c = 0; c < 3; ++c)
          out[sx * 3 + c] += tap * light[c];
      }
    }
  }
  // This pass covers the dirty rows, not just the changed ones, and gathers from every lit row in
  // reach, including those blurred for an earlier picture.
  for (int y = 0; y < screen_height; ++y) {
    if (!dirty_[y])
      continue;
    float* out = &glow_[size_t{screen_offset(0, y)} * 3];
    std::fill(out, out + screen_width * 3, 0.0f);
    glowing_rows_[y] = false;
    for (int sy = std::max(0, y - r); sy <= std::min(screen_height - 1, y + r); ++sy) {
      if (!lit_rows_[sy])
        continue;
      glowing_rows_[y] = true;
      float weight = down[sy - y + r];
      const float* in = &blur_[size_t{screen_offset(0, sy)} * 3];
      for (int i = 0; i < screen_width * 3; ++i)
        out[i] += weight * in[i];
    }
  }
}

// Turns the dirty screen rows into drives at output width. It needs the flags mark_changes has
// just set; clean rows keep their drives and black flags from before.
void CrtRenderer::drive_rows(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac) {
  std::array<std::array<float, 3>, dac_colours> lights{};
  auto levels = host::dac_pixel_table(dac, [](uint8_t r, uint8_t g, uint8_t b) {
    return std::array<uint8_t, 3>{r, g, b};
  });
  std::array<bool, dac_colours> dark{};
  for (size_t i = 0; i < dac_colours; ++i) {
    for (int c = 0; c < 3; ++c)
      lights[i][c] = static_cast<float>(gun_light(levels[i][c] / 255.0));
    dark[i] = levels[i][0] == 0 && levels[i][1] == 0 && levels[i][2] == 0;
  }
  glow(lights, dark, screen);
  // The two shares add up to 1, so the glow moves light about without raising a flat area's level.
  const float own = static_cast<float>(1 - glow_share), scattered = static_cast<float>(glow_share);
  for (int y = 0; y < screen_height; ++y) {
    if (!dirty_[y])
      continue;
    const uint8_t* row = screen + screen_offset(0, y);
    const float* glow = &glow_[size_t{screen_offset(0, y)} * 3];
    uint8_t* out = &drives_[static_cast<size_t>(y) * width_ * 3];
    black_drives_[y] = !glowing_rows_[y] && !lit_rows_[y];  // and no glow reaches it
    if (black_drives_[y]) {
      // The zeros still matter: a lit row next to this one blends with them in render.
      std::fill(out, out + static_cast<size_t>(width_) * 3, uint8_t{0});
      continue;
    }
    for (int x = 0; x < width_; ++x) {
      const Column& column = columns_[x];
      float sum[3];
      for (int c = 0; c < 3; ++c)
        sum[c] = scattered * glow[column.index * 3 + c];
      for (int k = 0; k < 3; ++k) {
        if (column.share[k] == 0)
          continue;
        const auto& light = lights[row[column.index - 1 + k]];
        for (int c = 0; c < 3; ++c)
          sum[c] += own * column.share[k] * light[c];
      }
      for (int c = 0; c < 3; ++c) {
        // The cap keeps the index within light_steps, the table's last entry, and the added half
        // rounds to the nearest step.
        float steps = std::min(sum[c], 1.0f) * light_steps + 0.5f;
        out[x * 3 + c] = light_level_[static_cast<int>(steps)];
      }
    }
  }
}

// Redraws only output rows that touch a dirty screen row, so the caller must leave the previous
// picture in the buffer between calls. The result spans the first to the last row drawn, end
// exclusive, and may include untouched rows between them.
CrtRenderer::Rows CrtRenderer::render(const uint8_t* screen,
                                      const std::array<uint8_t, dac_values>& dac, uint32_t* pixels,
                                      size_t pitch) {
  // Another buffer or pitch does not hold the last picture, so everything is drawn again.
  mark_changes(screen, dac, pixels != last_pixels_ || pitch != last_pitch_);
  last_pixels_ = pixels;
  last_pitch_ = pitch;
  drive_rows(screen, dac);
  constexpr int n = drive_levels;
  Rows drawn{height_, 0};
  for (int y = 0; y < height_; ++y) {
    const OutputRow& row = rows_[y];
    if (!dirty_[row.row] && (row.neighbour == screen_height || !dirty_[row.neighbour]))
      continue;
    drawn.first = std::min(drawn.first, y);
    drawn.end = y + 1;
    // Two zero drives give 0 in either half of a table, so plain opaque black is the same result
    // without the look-ups.
    if (black_drives_[row.row] &&
        (row.neighbour == screen_height || black_drives_[row.neighbour])) {
      std::fill(out_row(pixels, pitch, y), out_row(pixels, pitch, y) + width_, 0xFF000000u);
      continue;
    }
    const uint8_t* own = &drives_[static_cast<size_t>(row.row) * width_ * 3];
    const uint8_t* next = &drives_[static_cast<size_t>(row.neighbour) * width_ * 3];
    const uint8_t* dim = tables_[row.table].data();
    const uint8_t* lit = dim + n * n;
    uint32_t* out = out_row(pixels, pitch, y);
    // A triad at a time: the red, green and blue stripe each pass their own colour lit.
    auto pixel = [&](int x, const uint8_t* red, const uint8_t* green, const uint8_t* blue) {
      const uint8_t* a = own + x * 3;
      const uint8_t* b = next + x * 3;
      // The own row's drive picks the line of the table and the neighbour's the cell in it; the
      // pixel is packed as alpha, red, green, blue from the top byte down.
      out[x] = 0xFF000000u | uint32_t{red[a[0] * n + b[0]]} << 16 |
               uint32_t{green[a[1] * n + b[1]]} << 8 | blue[a[2] * n + b[2]];
    };
    static_assert(mask_pitch == 3);
    int x = 0;
    for (; x + 3 <= width_; x += 3) {
      pixel(x, lit, dim, dim);
      pixel(x + 1, dim, lit, dim);
      pixel(x + 2, dim, dim, lit);
    }
    // One or two columns can be left over: a width of 320 is 106 triads and 2 columns, a red
    // stripe and a green one.
    if (x < width_)
      pixel(x++, lit, dim, dim);
    if (x < width_)
      pixel(x, dim, lit, dim);
  }
  // Nothing was drawn, so first still equals height_; callers get a plain empty range instead.
  if (drawn.first >= drawn.end)
    drawn = {0, 0};
  return drawn;
}

}  // namespace look
