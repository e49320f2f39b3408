// The palette rules: each broken by one change to an otherwise valid set of three palettes.
#include "tools/content/palette_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "tools/content/content_layout.h"

namespace {

using content::PaletteSource;

// Holds the three palettes that are checked together, since some rules compare one palette with
// another. Each case starts from a valid set, changes one or two of its palettes and passes all
// three to the checker, which names the palette at fault and the colours concerned. The last test
// breaks several rules at once and then leaves a palette out, to show how the count and the
// reference palette change.
struct Palettes {
  PaletteSource opening, television, finale;
};

// Writes the colour and its defined flag together. A case that wants a missing colour clears the
// flag directly and leaves the value in place.
void set(PaletteSource* palette, int index, uint8_t r, uint8_t g, uint8_t b) {
  palette->colours[index] = {r, g, b};
  palette->defined[index] = true;
}

// Three palettes that keep every rule: a shared grey base, the listed colours in the opening.
Palettes valid_palettes() {
  PaletteSource base;
  // Colour 0 comes out as 0 / 4 = 0 and is therefore black, as the rules demand. The loop ends at
  // 250, the last colour that the opening and the finale may define.
  for (int i = 0; i <= 250; ++i) {
    const auto v = static_cast<uint8_t>(i / 4);
    set(&base, i, v, v, v);
  }
  Palettes palettes{base, base, base};
  // Done after the copies are made, so only the opening gets these colours. The other two keep
  // their greys there, which the comparison with the opening allows.
  for (const content::ListedColour& listed : content::listed_colours) {
    set(&palettes.opening, listed.index, listed.rgb[0], listed.rgb[1], listed.rgb[2]);
  }
  set(&palettes.television, 251, 1, 2, 3);
  return palettes;
}

// The order is fixed as opening, television, finale, and the checker takes its file names from it.
// The folder name "pal" becomes the front of each problem's place, as in "pal/finale.pal".
content::Problems check(const Palettes& palettes) {
  return content::check_palettes({&palettes.opening, &palettes.television, &palettes.finale},
                                 "pal");
}

struct RuleCase {
  std::string name;
  std::function<void(Palettes*)> change;
  std::string where;  // empty: no problem expected
  std::string what;
};

TEST(PaletteRulesTest, EachRuleCatchesItsBreakAndAllowsWhatItAllows) {
  const std::vector<RuleCase> cases = {
      {"valid", [](Palettes*) {}, "", ""},
      {"colour 0 not black", [](Palettes* p) { set(&p->finale, 0, 0, 0, 1); }, "pal/finale.pal",
       "colour 0 is (0, 0, 1), not black"},
      {"opening misses colours",
       [](Palettes* p) {
         // Two neighbours and one distant colour, so the text must show both a range and a single
         // number: 100-101, 250.
         p->opening.defined[100] = p->opening.defined[101] = p->opening.defined[250] = false;
       },
       "pal/opening.pal", "colours 100-101, 250 are not defined"},
      {"finale defines 251", [](Palettes* p) { set(&p->finale, 251, 0, 0, 0); }, "pal/finale.pal",
       "colours 251 are defined (the palette defines exactly colours 0-250)"},
      {"television misses 251", [](Palettes* p) { p->television.defined[251] = false; },
       "pal/television.pal", "colours 251 are not defined"},
      {"television defines 255", [](Palettes* p) { set(&p->television, 255, 0, 0, 0); },
       "pal/television.pal", "colours 255 are defined"},
      {"listed colour off by one", [](Palettes* p) { set(&p->opening, 72, 63, 53, 0); },
       "pal/opening.pal", "listed colour 72 is (63, 53, 0), must be (63, 54, 0)"},
      {"listed colour undefined", [](Palettes* p) { p->opening.defined[73] = false; },
       "pal/opening.pal", "listed colour 73 is not defined"},
      {"base differs", [](Palettes* p) { set(&p->television, 100, 9, 9, 9); }, "pal/television.pal",
       "differs from opening.pal at colours 100"},
      {"base differs next to the jumping font",
       [](Palettes* p) {
         set(&p->finale, 133, 9, 9, 9);
         set(&p->finale, 32, 9, 9, 9);
       },
       "pal/finale.pal", "differs from opening.pal at colours 32, 133"},
      {"own colours may differ",
       [](Palettes* p) {
         // Colours 31 and 132 may differ here, while the case above has their neighbours 32 and
         // 133 reported. Together they fix where the free colours end.
         for (int i : {1, 29, 31, 39, 73, 132, 247}) {
           set(&p->television, i, 60, 1, 1);
           set(&p->finale, i, 1, 60, 1);
         }
       },
       "", ""},
      {"listed colours need not match outside the opening",
       [](Palettes* p) { set(&p->finale, 72, 0, 0, 0); }, "", ""},
  };
  for (const RuleCase& c : cases) {
    Palettes palettes = valid_palettes();
    c.change(&palettes);
    const content::Problems problems = check(palettes);
    if (c.where.empty()) {
      // The text after << is evaluated only when the check fails, so problems[0] is not read from
      // an empty list.
      EXPECT_TRUE(problems.empty()) << c.name << ": " << content::problem_line(problems[0]);
      continue;
    }
    // A break may break more than one rule (a non-black colour 0 also differs from the base),
    // but every problem is about the palette that was changed.
    bool found = false;
    for (const content::Problem& problem : problems) {
      EXPECT_EQ(problem.where, c.where) << c.name;
      // One matching problem is enough, but the loop goes on so that the place of each is checked.
      found |= problem.what.find(c.what) != std::string::npos;
    }
    EXPECT_TRUE(found) << c.name << ": " << (problems.empty() ? "" : problems[0].what);
  }
}

TEST(PaletteRulesTest, ReportsEveryBrokenRuleAndSkipsPalettesThatFailedToRead) {
  Palettes palettes = valid_palettes();
  set(&palettes.television, 0, 5, 5, 5);
  set(&palettes.television, 252, 0, 0, 0);
  set(&palettes.finale, 50, 1, 1, 1);
  // The television palette gives three of them: its colour 0, its extra 252 and its difference
  // from the opening. The finale's colour 50 gives the fourth.
  EXPECT_EQ(check(palettes).size(), 4u);  // colour 0, 252, and both differ from the opening

  // Without the opening the television palette is the reference for the finale.
  const content::Problems problems =
      content::check_palettes({nullptr, &palettes.television, &palettes.finale}, "pal");
  // The television palette still breaks its own two rules, and the finale's difference comes last.
  // Colour 0 now counts against the finale, although it is the television's that was changed,
  // because the television has become the reference. The missing opening adds no problem of its
  // own.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[2].what.find("differs from television.pal at colours 0, 50"),
            std::string::npos)
      << problems[2].what;
}

}  // namespace
