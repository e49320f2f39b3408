// The valid content fixture. Its palettes are one grey ramp shared by all three, with the
// listed colours, colour 29 and colour 251 set where the rules want them.
#include "content_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "font_fixture.h"
#include "text_fixture.h"
#include "tools/content/content_layout.h"
#include "tools/content/motion_table_layout.h"

namespace content_test {
namespace {

// The process id keeps test processes running at the same time apart, and the counter keeps two
// directories made within one test apart. Outside a running test there is no current test info, so
// the name falls back to "fixture".
std::string unique_name() {
  static std::atomic<int> counter{0};
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "fixture";
  // Parameterised tests carry a slash in their names, which the path would take as a directory
  // separator and so nest the folder.
  for (char& c : name) {
    if (c == '/') {
      c = '_';
    }
  }
  return "velmarin-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
         name;
}

// The ramp covers 0 to 250, so 251 to 255 stay undefined unless an including palette sets them.
constexpr const char* base_pal =
    "# one grey ramp over everything the palettes share\n"
    "ramp 0 250  0 0 0  63 63 63\n";

constexpr const char* opening_pal =
    "include base.pal\n"
    "colour 73 51 49 0\n"
    "colour 39 42 10 0\n"
    "colour 42 31 10 0\n"
    "colour 46 21 0 0\n"
    "colour 59 63 43 0\n"
    "colour 60 53 32 0\n"
    "colour 62 42 21 0\n"
    "colour 72 63 54 0\n";

constexpr const char* television_pal =
    "include base.pal\n"
    "colour 29 4 12 10  # the set's glass\n"
    "colour 251 63 0 0\n";

constexpr const char* finale_pal =
    "include base.pal\n"
    "ramp 8 12  10 0 0  40 20 20\n";

// The flat colour each picture is filled with: one its palette defines and no rule reserves.
int fill_colour(content::PictureKind kind) {
  // All three values lie inside the base ramp. The television's 5 also differs from the 29 of its
  // inner rectangle, so the two areas stay distinct.
  switch (kind) {
    case content::PictureKind::logo:
      return 0;
    case content::PictureKind::television:
      return 5;
    default:
      return 100;
  }
}

png_io::IndexedImage fixture_picture(const content::PictureRole& role,
                                     const content::PaletteSource& palette) {
  png_io::IndexedImage image;
  image.width = role.width;
  image.height = role.rows;
  image.pixels.assign(static_cast<size_t>(role.width) * role.rows,
                      static_cast<uint8_t>(fill_colour(role.kind)));
  // One pixel for each listed colour, stepping down a diagonal: the first at column 20, row 10,
  // the next at column 21, row 11. There is no bounds check, so the logo must be large enough to
  // hold the whole diagonal.
  if (role.kind == content::PictureKind::logo) {
    for (size_t i = 0; i < content::listed_colours.size(); ++i) {
      image.pixels[(10 + i) * role.width + 20 + i] =
          static_cast<uint8_t>(content::listed_colours[i].index);
    }
  }
  // Colour 29 fills a block of 158 by 109 pixels, columns 85 to 242 and rows 38 to 146.
  if (role.kind == content::PictureKind::television) {
    for (int y = 38; y < 38 + 109; ++y) {
      for (int x = 85; x < 85 + 158; ++x) {
        image.pixels[static_cast<size_t>(y) * role.width + x] = 29;
      }
    }
  }
  // Entries the palette leaves undefined are written as black, and the others are converted from
  // DAC levels to 8 bits.
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) {
      image.palette[i * 3 + c] =
          palette.defined[i] ? png_io::dac_to_8bit(palette.colours[i][c]) : 0;
    }
  }
  return image;
}

}  // namespace

// Process ids get reused, so a folder left by an earlier run could have the same name; removing it
// first guarantees an empty start.
TemporaryDirectory::TemporaryDirectory()
    : path_(std::filesystem::temp_directory_path() / unique_name()) {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

// Owner rights are added back first because a test may have taken them from the folder, which
// would block deletion. Both calls report through an error code, since an exception leaving a
// destructor would end the test program.
TemporaryDirectory::~TemporaryDirectory() {
  std::error_code code;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, code);
  std::filesystem::remove_all(path_, code);
}

// Binary mode keeps line ends and odd bytes exactly as given, which byte-level rules depend on.
// Missing parent folders are created, and an existing file is replaced.
void write_text(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string valid_farewell_source() {
  // 14 text lines of 818 characters in all (78 + 12 x 57 + 56) and 4 empty ones.
  std::string text = std::string(78, 'V') + "\n\n";
  for (int i = 0; i < 12; ++i) {
    text += std::string(57, static_cast<char>('A' + i)) + "\n";
  }
  return text + "\n" + std::string(56, 'z') + "\n\n\n";
}

// The palettes must be written first: the pictures here and the sheets in write_valid_fonts read
// them back from the folder.
void write_valid_content(const std::filesystem::path& folder) {
  write_text(folder / "palettes/base.pal", base_pal);
  write_text(folder / "palettes/opening.pal", opening_pal);
  write_text(folder / "palettes/television.pal", television_pal);
  write_text(folder / "palettes/finale.pal", finale_pal);
  write_text(folder / "farewell.txt", valid_farewell_source());
  std::filesystem::create_directories(folder / "pictures");
  for (const content::PictureRole& role : content::picture_roles) {
    const std::filesystem::path palette_file =
        folder / "palettes" / content::palette_role(role.palette).file;
    content::PaletteSource palette;
    std::string error;
    // A palette that fails to read stops the picture from being written, and either failure leaves
    // its message in the error that is thrown.
    if (!content::read_palette_source(palette_file, &palette, &error) ||
        !png_io::write_indexed_png(folder / "pictures" / role.source,
                                   fixture_picture(role, palette), true, &error)) {
      throw std::runtime_error(error);
    }
  }
  write_valid_fonts(folder);
  write_valid_texts(folder.string());
  for (const content::TableRole& role : content::table_roles()) {
    write_text(folder / "tables" / role.file, valid_table_source(role.id));
  }
}

// The copy lines count values from 0. For the wave, "as 1-9*100" repeats the nine values after the
// first 1, giving 1 + 9 + 900 = 910; otherwise 13 values and four copies give 65.
std::string valid_table_source(content::TableId table) {
  if (table == content::TableId::wave) {
    return "# a ripple up to 5 and back, 101 times after a first 1\n"
           "1\n2, 3, 4, 5, 4, 3, 2, 1, 1\nas 1-9*100\n";
  }
  return "10, 13, 16, 19, 22, 25, 28, 25, 22, 19, 16, 13, 10  # up 3 rows a frame and down\n"
         "as 0-12*4\n";
}

// Spells out the values without parsing the source, so a change to either function must be matched
// in the other. The loops count the written run as well as its copies: 101 for the wave, 5
// otherwise.
std::vector<int> valid_table_values(content::TableId table) {
  std::vector<int> values;
  if (table == content::TableId::wave) {
    values.push_back(1);
    for (int k = 0; k < 101; ++k) {
      values.insert(values.end(), {2, 3, 4, 5, 4, 3, 2, 1, 1});
    }
    return values;
  }
  for (int k = 0; k < 5; ++k) {
    values.insert(values.end(), {10, 13, 16, 19, 22, 25, 28, 25, 22, 19, 16, 13, 10});
  }
  return values;
}

}  // namespace content_test
