// libFuzzer target over everything the content tool reads from an artist's files: the PNG reader
// and the palette chunk rewrite, the text notation and every text's rules, the motion table
// sources and rules, the palette sources and the farewell text. Each input is offered to all of
// them; the raw bytes are also taken as the pixels of a picture or font sheet, so that the picture
// and font rules see arbitrary colours at the right sizes. Beyond crashes, leaks and
// undefined behaviour it traps on a problem that does not print as one clean line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/content/content_layout.h"
#include "tools/content/farewell_rules.h"
#include "tools/content/font_rules.h"
#include "tools/content/motion_table_rules.h"
#include "tools/content/palette_rules.h"
#include "tools/content/picture_rules.h"
#include "tools/content/text_rules.h"
#include "files/indexed_png.h"
#include "files/png_chunks.h"

namespace {

void expect(bool holds) {
  if (!holds) {
    __builtin_trap();
  }
}

// A problem prints as one line a terminal shows as it is: no line break, no control character.
void expect_one_line_each(const content::Problems& problems) {
  for (const content::Problem& problem : problems) {
    expect(!problem.what.empty());
    for (const char c : content::problem_line(problem)) {
      expect(static_cast<unsigned char>(c) >= 32 && c != 127);
    }
  }
}

// Every palette colour defined, as a grey ramp, so that PLTE comparisons have something to say.
const content::PaletteSource& grey_palette() {
  static const content::PaletteSource palette = [] {
    content::PaletteSource grey;
    for (int i = 0; i < 256; ++i) {
      const uint8_t v = static_cast<uint8_t>(i / 4);
      grey.colours[i] = {v, v, v};
      grey.defined[i] = true;
    }
    return grey;
  }();
  return palette;
}

void check_image(const png_io::IndexedImage& image) {
  for (const content::PictureRole& role : content::picture_roles) {
    expect_one_line_each(content::check_picture(role, image, &grey_palette(), "fuzz.png"));
  }
  for (const content::FontRole& role : content::font_roles()) {
    expect_one_line_each(content::check_font_sheet(role, image, &grey_palette(), "fuzz.png"));
  }
}

void fuzz_png(const std::string& bytes) {
  png_io::IndexedImage image;
  std::string error;
  if (!png_io::decode_indexed_png(bytes, &image, &error)) {
    expect(!error.empty());
    return;
  }
  expect(image.pixels.size() == static_cast<size_t>(image.width) * image.height);
  check_image(image);
  std::string synced;
  if (png_io::replace_plte(bytes, image.palette, 256, &synced, &error)) {
    png_io::IndexedImage again;
    expect(png_io::decode_indexed_png(synced, &again, &error) && again.pixels == image.pixels);
  }
}

// The bytes as the pixels of an image of `width` x `rows`, repeated to fill it.
png_io::IndexedImage image_of(const std::string& bytes, int width, int rows) {
  png_io::IndexedImage image;
  image.width = width;
  image.height = rows;
  image.pixels.resize(static_cast<size_t>(width) * rows);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = static_cast<uint8_t>(bytes[i % bytes.size()]);
  }
  for (int i = 0; i < 768; ++i) {
    image.palette[i] = png_io::dac_to_8bit(static_cast<uint8_t>(i / 3 / 4));
  }
  return image;
}

// One picture or font sheet a input, picked by its first byte: a full-screen picture takes a few
// milliseconds to check, all fifteen at once would slow the fuzzer tenfold.
void fuzz_pixels(const std::string& bytes) {
  if (bytes.empty()) {
    return;
  }
  const size_t pick = static_cast<uint8_t>(bytes[0]) %
                      (content::picture_roles.size() + content::font_roles().size());
  if (pick < content::picture_roles.size()) {
    const content::PictureRole& role = content::picture_roles[pick];
    const png_io::IndexedImage image = image_of(bytes, role.width, role.rows);
    expect_one_line_each(content::check_picture(role, image, &grey_palette(), "fuzz.png"));
    return;
  }
  const content::FontRole& role = content::font_roles()[pick - content::picture_roles.size()];
  const int glyphs = static_cast<int>(role.glyphs.size());
  const png_io::IndexedImage sheet = image_of(bytes, glyphs * role.width, role.rows);
  expect_one_line_each(content::check_font_sheet(role, sheet, &grey_palette(), "fuzz.png"));
}

void fuzz_texts(const std::string& bytes) {
  for (const content::TextRole& role : content::text_roles()) {
    content::Problems problems;
    const content::ParsedText text =
        content::parse_text_notation(bytes, role.codes, role.file, &problems);
    expect(text.lines.size() == text.bytes.size() && text.columns.size() == text.bytes.size());
    expect_one_line_each(problems);
    expect_one_line_each(content::check_text(role, text));
  }
  expect_one_line_each(content::check_farewell(bytes, "farewell.txt"));
}

void fuzz_tables(const std::string& bytes) {
  content::Problems problems;
  const content::TableEntries table = content::parse_table_source(bytes, "table.txt", &problems);
  expect(table.lines.size() == table.values.size());
  expect(table.values.size() <= content::most_table_entries);
  expect_one_line_each(problems);
  for (const content::TableRole& role : content::table_roles()) {
    expect_one_line_each(content::check_motion_table(role, table));
  }
}

std::filesystem::path palette_file() {
  return std::filesystem::temp_directory_path() /
         ("velmarin-fuzz-" + std::to_string(getpid()) + ".pal");
}

// Palette sources are read from files (they include one another): the input is written to one
// of this process's own, and may include itself.
void fuzz_palette(const std::string& bytes) {
  static const std::filesystem::path file = [] {
    std::atexit([] {
      std::error_code code;
      std::filesystem::remove(palette_file(), code);
    });
    return palette_file();
  }();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  content::PaletteSource palette;
  std::string error;
  if (!content::read_palette_source(file, &palette, &error)) {
    expect(!error.empty() && error.find('\n') == std::string::npos);
    return;
  }
  const std::array<const content::PaletteSource*, 3> palettes = {&palette, &palette, &palette};
  expect_one_line_each(content::check_palettes(palettes, file.parent_path()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz_png(bytes);
  fuzz_pixels(bytes);
  fuzz_texts(bytes);
  fuzz_tables(bytes);
  fuzz_palette(bytes);
  return 0;
}
