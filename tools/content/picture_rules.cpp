// Picture rules of the content checker. Pictures are at most 320 x 200, so each rule simply
// scans the pixels again.
#include "tools/content/picture_rules.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace content {
namespace {

// Checks one decoded picture in stages and appends each broken rule to a shared Problems list.
// check_picture compares the size first and stops there on a mismatch. It then collects the used
// colours, which check_colours tests against the palette's range and the reserved colours.
// check_areas looks for stray colours in the parts that must be one colour, and check_plte
// compares the PLTE entries last, if there is a palette. find_pixels does the counting behind the
// colour and area messages.
struct Area {
  int x, y, width, rows;
};

// The pixels of an area whose colour matches a test: how many, and the first in reading order.
struct Matches {
  int count = 0;
  int first_x = 0, first_y = 0;
};

// Nothing here clips the area, so it must lie within the image: an x past the image's width would
// read pixels of the next row.
Matches find_pixels(const png_io::IndexedImage& image, const Area& area,
                    const std::function<bool(int)>& test) {
  Matches matches;
  for (int y = area.y; y < area.y + area.rows; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      // The count goes up only when the test passes, and its value before the increment is 0 just
      // once, so later matches leave first_x and first_y alone.
      if (test(image.pixels[static_cast<size_t>(y) * image.width + x]) && matches.count++ == 0) {
        matches.first_x = x;
        matches.first_y = y;
      }
    }
  }
  return matches;
}

// Meant for a count above 0, as both callers ensure: with no match the position would still read
// (0, 0). Three matches starting at column 12 of row 4 give "3 pixels, first at (12, 4)".
std::string where_found(const Matches& matches) {
  return std::to_string(matches.count) + (matches.count == 1 ? " pixel" : " pixels") +
         ", first at (" + std::to_string(matches.first_x) + ", " + std::to_string(matches.first_y) +
         ")";
}

// Marks each value in a table and then walks it from 0 to 255, so the result has no duplicates and
// is ascending, the order describe_indices needs to join runs. Pixels 7, 2, 7, 3 give 2, 3, 7,
// shown as "2-3, 7".
std::vector<int> used_colours(const png_io::IndexedImage& image) {
  std::array<bool, 256> used{};
  for (uint8_t pixel : image.pixels) {
    used[pixel] = true;
  }
  std::vector<int> colours;
  for (int i = 0; i < 256; ++i) {
    if (used[i]) {
      colours.push_back(i);
    }
  }
  return colours;
}

// Reports the used colours that pass `test`, with where the first such pixel is.
void report_colours(const png_io::IndexedImage& image, const std::vector<int>& used,
                    const std::function<bool(int)>& test, const std::string& what,
                    const std::string& where, Problems* problems) {
  // The list keeps the ascending order of `used` for the message. The table answers the same
  // question by a lookup, so `test` runs once per used colour and not once per pixel.
  std::vector<int> offending;
  std::array<bool, 256> is_offending{};
  for (int colour : used) {
    if (test(colour)) {
      offending.push_back(colour);
      is_offending[colour] = true;
    }
  }
  if (offending.empty()) {
    return;
  }
  const Matches matches = find_pixels(image, {0, 0, image.width, image.height},
                                      [&is_offending](int c) { return is_offending[c]; });
  problems->push_back({where, "uses colours " + describe_indices(offending) + " " + what + " (" +
                                  where_found(matches) + ")"});
}

// The test matches the pixels that break the rule, so the message can say how many are wrong and
// where the first one is.
void report_area(const png_io::IndexedImage& image, const Area& area, int colour,
                 const std::string& what, const std::string& where, Problems* problems) {
  const Matches matches = find_pixels(image, area, [colour](int c) { return c != colour; });
  if (matches.count > 0) {
    problems->push_back({where, what + " must be all colour " + std::to_string(colour) + " (" +
                                    where_found(matches) + " of other colours)"});
  }
}

// The range test comes first and holds for every kind of picture. One colour may be named in two
// problems, for example when it is above the last colour and also outside what the logo may use.
void check_colours(const PictureRole& role, const png_io::IndexedImage& image,
                   const std::vector<int>& used, const std::string& where, Problems* problems) {
  const PaletteRole& palette = palette_role(role.palette);
  const int last = palette.last_colour;
  report_colours(
      image, used, [last](int c) { return c > last; },
      "above " + std::to_string(last) + ", which " + palette.file + " does not define", where,
      problems);
  if (role.kind == PictureKind::logo) {
    report_colours(
        image, used, [](int c) { return c != 0 && !is_listed_colour(c); },
        "besides 0 and the listed colours, the only ones the logo may use", where, problems);
    // The logo is the picture the listed colours are kept for, so the reservations below must not
    // be applied to it.
    return;
  }
  report_colours(image, used, is_listed_colour, "that are listed colours, reserved for the logo",
                 where, problems);
  report_colours(image, used, is_jumping_font_colour,
                 "that are the jumping font's colours, reserved for its letters", where, problems);
}

void check_areas(const PictureRole& role, const png_io::IndexedImage& image,
                 const std::string& where, Problems* problems) {
  if (role.kind == PictureKind::logo) {
    report_area(image, {0, 0, logo_blank_left, role.rows}, 0,
                "columns 0-" + std::to_string(logo_blank_left - 1), where, problems);
    // First column of the right border. A picture 320 wide with a border of 16 would give 304,
    // named as columns 304-319.
    const int right = role.width - logo_blank_right;
    report_area(image, {right, 0, logo_blank_right, role.rows}, 0,
                "columns " + std::to_string(right) + "-" + std::to_string(role.width - 1), where,
                problems);
  }
  if (role.kind == PictureKind::television) {
    const Area window{television_window_x, television_window_y, television_window_width,
                      television_window_rows};
    report_area(image, window, television_glass_colour,
                "the screen window (columns " + std::to_string(window.x) + "-" +
                    std::to_string(window.x + window.width - 1) + ", rows " +
                    std::to_string(window.y) + "-" + std::to_string(window.y + window.rows - 1) +
                    ")",
                where, problems);
  }
}

}  // namespace

// Entry i takes bytes i * 3 to i * 3 + 2 of the image's palette, so colour 5 is read from bytes
// 15, 16 and 17. An entry that differs for a colour no pixel has is not reported.
void check_plte(const png_io::IndexedImage& image, PaletteId palette_id,
                const PaletteSource& palette, const std::string& where, Problems* problems) {
  std::vector<int> differing;
  for (int colour : used_colours(image)) {
    const std::array<uint8_t, 3> expected = plte_entry(palette, colour);
    if (!std::equal(expected.begin(), expected.end(), image.palette.begin() + colour * 3))
      differing.push_back(colour);
  }
  if (!differing.empty()) {
    problems->push_back({where, std::string("PLTE differs from ") + palette_role(palette_id).file +
                                    " at used colours " + describe_indices(differing) +
                                    " (velmarin-content sync-palettes rewrites it)"});
  }
}

// `index` must be 0 to 255, since neither array access is checked. An undefined colour returns
// before its channels are read, so whatever they hold cannot show.
std::array<uint8_t, 3> plte_entry(const PaletteSource& palette, int index) {
  if (!palette.defined[index]) {
    return {0, 0, 0};
  }
  const std::array<uint8_t, 3>& rgb = palette.colours[index];
  return {png_io::dac_to_8bit(rgb[0]), png_io::dac_to_8bit(rgb[1]), png_io::dac_to_8bit(rgb[2])};
}

Problems check_picture(const PictureRole& role, const png_io::IndexedImage& image,
                       const PaletteSource* palette, const std::string& where) {
  Problems problems;
  if (image.width != role.width || image.height != role.rows) {
    problems.push_back({where, "is " + std::to_string(image.width) + " x " +
                                   std::to_string(image.height) + " pixels, must be " +
                                   std::to_string(role.width) + " x " + std::to_string(role.rows)});
    // The area rules place their rectangles by the role's size but index with the image's width,
    // so on a smaller picture they would read outside its pixels.
    return problems;
  }
  const std::vector<int> used = used_colours(image);
  check_colours(role, image, used, where, &problems);
  check_areas(role, image, where, &problems);
  if (palette) {
    check_plte(image, role.palette, *palette, where, &problems);
  }
  return problems;
}

}  // namespace content
