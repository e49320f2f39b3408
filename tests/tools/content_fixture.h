// A small, valid content folder written into a temporary directory, for tests that break one
// rule at a time, and helpers to read and rewrite its files.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/content/motion_table_layout.h"
#include "tools/content/palette_source.h"
#include "files/indexed_png.h"

namespace content_test {

// A fresh, empty temporary directory, removed with everything in it at the end of the test.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void write_text(const std::filesystem::path& file, const std::string& text);
std::string read_bytes(const std::filesystem::path& file);

// A farewell source that keeps every rule: 18 lines (4 empty), the longest 78, 854 bytes built.
std::string valid_farewell_source();

// Writes palettes/, pictures/, fonts/, texts/, tables/ and farewell.txt under `folder`; every
// PNG's PLTE matches the palette it is shown with. The pictures are flat colour apart from the
// logo's listed colours.
void write_valid_content(const std::filesystem::path& folder);

// A motion table source that keeps every rule, written with repeats and copies, and the values
// it stands for.
std::string valid_table_source(content::TableId table);
std::vector<int> valid_table_values(content::TableId table);

// Reads a fixture picture, lets `change` edit it and writes it back.
template <typename Change>
void edit_picture(const std::filesystem::path& folder, const std::string& name, Change change) {
  png_io::IndexedImage image;
  std::string error;
  const std::filesystem::path file = folder / "pictures" / name;
  if (!png_io::read_indexed_png(file, &image, &error)) {
    throw std::runtime_error(error);
  }
  change(image);
  if (!png_io::write_indexed_png(file, image, true, &error)) {
    throw std::runtime_error(error);
  }
}

}  // namespace content_test
