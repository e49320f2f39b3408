// The content checker: reads each file, reports the ones that cannot be read, and runs the
// palette, picture, font, text, motion table and farewell rules over what could. A file's
// content is kept for the build only if it keeps every rule.
#include "tools/content/content_check.h"

#include <system_error>

#include "tools/content/content_layout.h"
#include "tools/content/farewell_rules.h"
#include "tools/content/font_rules.h"
#include "tools/content/motion_table_rules.h"
#include "tools/content/palette_rules.h"
#include "tools/content/picture_rules.h"
#include "tools/content/scroll_and_ball_rules.h"
#include "tools/content/text_file.h"
#include "tools/content/text_rules.h"

namespace content {
namespace {

// The enum value is the index, so PaletteId must keep the order of palette_roles. Null means that
// palette could not be read, and callers pass the null on to the rule checks. The pointer leads
// into `loaded`, so it holds only while that entry is left alone.
const PaletteSource* palette_for(const LoadedContent& loaded, PaletteId id) {
  const auto& palette = loaded.palettes[static_cast<size_t>(id)];
  return palette ? &*palette : nullptr;
}

void append(Problems* problems, const Problems& more) {
  problems->insert(problems->end(), more.begin(), more.end());
}

// A picture is stored as soon as its PNG can be read, even when it breaks a rule. A filled entry
// therefore does not prove the picture is right; only an empty problem list does. An unreadable
// file adds its problem and the loop goes on to the next.
void check_pictures(const std::filesystem::path& source, LoadedContent* loaded,
                    Problems* problems) {
  for (size_t i = 0; i < picture_roles.size(); ++i) {
    const std::filesystem::path file = picture_path(source, i);
    png_io::IndexedImage image;
    std::string error;
    if (!png_io::read_indexed_png(file, &image, &error)) {
      problems->push_back(problem_from_message(file, error));
      continue;
    }
    const PictureRole& role = picture_roles[i];
    append(problems, check_picture(role, image, palette_for(*loaded, role.palette), file.string()));
    // Moved only after the check, which still needs the pixels.
    loaded->pictures[i] = std::move(image);
  }
}

// Stricter than the pictures: a sheet is stored only when its own check finds nothing, so a filled
// entry has passed the font rules.
void check_fonts(const std::filesystem::path& source, LoadedContent* loaded, Problems* problems) {
  for (size_t i = 0; i < font_roles().size(); ++i) {
    const std::filesystem::path file = font_path(source, i);
    png_io::IndexedImage sheet;
    std::string error;
    if (!png_io::read_indexed_png(file, &sheet, &error)) {
      problems->push_back(problem_from_message(file, error));
      continue;
    }
    const FontRole& role = font_roles()[i];
    // Kept apart from `problems`, which may already hold other files' faults; those must not keep
    // a good sheet from being stored.
    const Problems found =
        check_font_sheet(role, sheet, palette_for(*loaded, role.palette), file.string());
    append(problems, found);
    if (found.empty()) {
      loaded->fonts[i] = std::move(sheet);
    }
  }
}

// Two stages, notation first and then structure, share one `found` list. The built bytes are
// stored only if both leave it empty.
void check_texts(const std::filesystem::path& source, LoadedContent* loaded, Problems* problems) {
  for (size_t i = 0; i < text_roles().size(); ++i) {
    const std::filesystem::path file = text_path(source, i);
    std::string text, error;
    if (!read_small_file(file, max_text_source_bytes, &text, &error)) {
      problems->push_back({file.string(), error});
      continue;
    }
    const TextRole& role = text_roles()[i];
    Problems found;
    const ParsedText parsed = parse_text_notation(text, role.codes, file.string(), &found);
    // Notation errors leave bytes out, so the structure would only repeat them.
    if (found.empty()) {
      found = check_text(role, parsed);
    }
    append(problems, found);
    if (found.empty()) {
      loaded->texts[i] = parsed.bytes;
    }
  }
}

// Works like the texts: the table rules run only on a source that parsed without a problem, and
// only a table that passes both is stored.
void check_tables(const std::filesystem::path& source, LoadedContent* loaded, Problems* problems) {
  for (size_t i = 0; i < table_roles().size(); ++i) {
    const std::filesystem::path file = table_path(source, i);
    std::string text, error;
    if (!read_small_file(file, max_table_source_bytes, &text, &error)) {
      problems->push_back({file.string(), error});
      continue;
    }
    Problems found;
    const TableEntries table = parse_table_source(text, file.string(), &found);
    if (found.empty()) {
      found = check_motion_table(table_roles()[i], table);
    }
    append(problems, found);
    if (found.empty()) {
      // Only the numbers are kept; the source line of each value serves the problem messages and
      // is dropped here.
      loaded->tables[i] = table.values;
    }
  }
}

void check_farewell_file(const std::filesystem::path& source, LoadedContent* loaded,
                         Problems* problems) {
  const std::filesystem::path file = source / farewell_file;
  std::string text, error;
  if (!read_small_file(file, max_farewell_bytes, &text, &error)) {
    problems->push_back({file.string(), error});
    return;
  }
  append(problems, check_farewell(text, file.string()));
  // Stored whether or not the rules were kept, and as the source text with its own line ends, not
  // as the bytes built from it. The move comes last because the check reads `text`.
  loaded->farewell_source = std::move(text);
}

}  // namespace

// As in the other path functions here, the index counts entries of the matching role table and
// must be below its size; it is not checked.
std::filesystem::path palette_path(const std::filesystem::path& source, size_t palette) {
  return source / palettes_folder / palette_roles[palette].file;
}

std::filesystem::path picture_path(const std::filesystem::path& source, size_t picture) {
  return source / pictures_folder / picture_roles[picture].source;
}

std::filesystem::path font_path(const std::filesystem::path& source, size_t font) {
  return source / fonts_folder / font_roles()[font].sheet;
}

std::filesystem::path text_path(const std::filesystem::path& source, size_t text) {
  return source / texts_folder / text_roles()[text].file;
}

std::filesystem::path table_path(const std::filesystem::path& source, size_t table) {
  return source / tables_folder / table_roles()[table].file;
}

// Entries of palettes that fail are left as they were, not cleared, so `loaded` should start out
// empty.
void load_palettes(const std::filesystem::path& source, LoadedContent* loaded, Problems* problems) {
  for (size_t i = 0; i < palette_roles.size(); ++i) {
    PaletteSource palette;
    std::string error;
    if (read_palette_source(palette_path(source, i), &palette, &error)) {
      loaded->palettes[i] = palette;
      continue;
    }
    // The reader's message starts with the file (and line) it is about.
    const size_t colon = error.find(": ");
    // The search wants a colon followed by a space, so the colon before a line number is passed
    // over: "opening.pal:12: bad colour" splits at position 14 into "opening.pal:12" and "bad
    // colour". A message with no such mark is reported whole against the palette's path.
    if (colon == std::string::npos) {
      problems->push_back({palette_path(source, i).string(), error});
    } else {
      problems->push_back({error.substr(0, colon), error.substr(colon + 2)});
    }
  }
}

// Past the folder test no failure stops the run: each step adds to one list, so a single call
// reports faults from every kind of file.
Problems check_content(const std::filesystem::path& source, LoadedContent* loaded) {
  Problems problems;
  std::error_code code;
  // With the error code overload a path that cannot be examined counts as no folder instead of
  // throwing.
  if (!std::filesystem::is_directory(source, code)) {
    problems.push_back({source.string(), "no such folder"});
    return problems;
  }
  // Must come first: the picture and font checks look their palettes up in `loaded` and would find
  // null for each of them otherwise.
  load_palettes(source, loaded, &problems);
  // Pointers in palette_roles order, with null standing for a palette that failed to read.
  std::array<const PaletteSource*, 3> palettes{};
  for (size_t i = 0; i < palettes.size(); ++i) {
    palettes[i] = palette_for(*loaded, palette_roles[i].id);
  }
  append(&problems, check_palettes(palettes, source / palettes_folder));
  check_pictures(source, loaded, &problems);
  check_fonts(source, loaded, &problems);
  // Compares the two font roles, not the loaded sheets, so it runs even when a sheet could not be
  // read.
  append(&problems, check_ball_band_fonts(font_role(FontId::jumping), font_role(FontId::ball),
                                          source / fonts_folder));
  check_texts(source, loaded, &problems);
  check_tables(source, loaded, &problems);
  check_farewell_file(source, loaded, &problems);
  return without_repeats(problems);
}

}  // namespace content
