// Palette rules of the content checker.
#include "tools/content/palette_rules.h"

#include <cstdio>
#include <vector>

#include "tools/content/content_layout.h"

namespace content {
namespace {

// Checks the palettes one by one in role order, then compares each later one with the first that
// could be read. Every helper appends to the same problem list and none stops the others, so one
// bad palette does not hide the problems of the next. Colour values are compared only where they
// are defined, since an undefined colour has no value worth judging; undefined ones are reported
// by the range and listed-value checks.
std::string rgb_text(const std::array<uint8_t, 3>& rgb) {
  char text[20];
  std::snprintf(text, sizeof text, "(%u, %u, %u)", rgb[0], rgb[1], rgb[2]);
  return text;
}

void check_black_zero(const PaletteSource& palette, const std::string& where, Problems* problems) {
  // An undefined colour 0 passes here, because check_defined_range reports it as missing.
  if (palette.defined[0] && palette.colours[0] != std::array<uint8_t, 3>{0, 0, 0}) {
    problems->push_back({where, "colour 0 is " + rgb_text(palette.colours[0]) + ", not black"});
  }
}

void check_defined_range(const PaletteSource& palette, int last, const std::string& where,
                         Problems* problems) {
  std::vector<int> missing, extra;
  // The indices are gathered first so that a whole run of them makes one problem, not one for each
  // colour. With last = 99, an undefined 40 is missing and a defined 120 is extra.
  for (int i = 0; i < 256; ++i) {
    if (i <= last && !palette.defined[i]) {
      missing.push_back(i);
    } else if (i > last && palette.defined[i]) {
      extra.push_back(i);
    }
  }
  const std::string range = " (the palette defines exactly colours 0-" + std::to_string(last) + ")";
  if (!missing.empty()) {
    problems->push_back(
        {where, "colours " + describe_indices(missing) + " are not defined" + range});
  }
  if (!extra.empty()) {
    problems->push_back({where, "colours " + describe_indices(extra) + " are defined" + range});
  }
}

void check_listed_values(const PaletteSource& palette, const std::string& where,
                         Problems* problems) {
  for (const ListedColour& listed : listed_colours) {
    const bool defined = palette.defined[listed.index];
    // The order matters: an undefined colour is reported as such, and its stored value is neither
    // compared nor printed.
    if (!defined || palette.colours[listed.index] != listed.rgb) {
      const std::string is =
          defined ? "is " + rgb_text(palette.colours[listed.index]) : "is not defined";
      problems->push_back({where, "listed colour " + std::to_string(listed.index) + " " + is +
                                      ", must be " + rgb_text(listed.rgb)});
    }
  }
}

// Compares the colours both palettes define; the ones either leaves undefined are not artwork.
void check_shared_base(const PaletteSource& reference, const std::string& reference_name,
                       const PaletteSource& palette, const std::string& where, Problems* problems) {
  std::vector<int> differing;
  for (int i = 0; i < 256; ++i) {
    // A colour only one palette defines is skipped here; whether it should be defined is settled
    // by each palette's own range check.
    if (reference.defined[i] && palette.defined[i] && !may_differ_between_palettes(i) &&
        reference.colours[i] != palette.colours[i]) {
      differing.push_back(i);
    }
  }
  if (!differing.empty()) {
    problems->push_back({where, "differs from " + reference_name + " at colours " +
                                    describe_indices(differing) +
                                    " (the palettes may differ only in colours 1-31, the listed "
                                    "colours and the jumping font's colours)"});
  }
}

}  // namespace

Problems check_palettes(const std::array<const PaletteSource*, 3>& palettes,
                        const std::filesystem::path& folder) {
  Problems problems;
  // The first palette that is not null, which need not be palettes[0]. Later palettes are compared
  // with this one alone, not with each other.
  const PaletteSource* reference = nullptr;
  std::string reference_name;
  for (size_t i = 0; i < palettes.size(); ++i) {
    const PaletteSource* palette = palettes[i];
    if (!palette) {
      continue;
    }
    const PaletteRole& role = palette_roles[i];
    const std::string where = (folder / role.file).string();
    check_black_zero(*palette, where, &problems);
    check_defined_range(*palette, role.last_colour, where, &problems);
    if (role.id == PaletteId::opening) {
      check_listed_values(*palette, where, &problems);
    }
    if (reference) {
      check_shared_base(*reference, reference_name, *palette, where, &problems);
    } else {
      // Set after the palette's own checks and whatever their outcome, so a palette with problems
      // can still serve as the reference.
      reference = palette;
      reference_name = role.file;
    }
  }
  return problems;
}

}  // namespace content
