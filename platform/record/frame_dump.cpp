// Raw and PNG frame files. The PNG goes through the shared indexed PNG writer.
#include "platform/record/frame_dump.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "tools/png/indexed_png.h"

namespace record {
namespace {

// Written under a temporary name and renamed, so that a failed write leaves no half file and
// keeps whatever stood there before.
bool write_raw(const std::filesystem::path& file, const FrameSnapshot& snapshot,
               std::string* error) {
  std::filesystem::path partial = file;
  partial += ".partial";
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(snapshot.screen.data()), snapshot.screen.size());
  out.write(reinterpret_cast<const char*>(snapshot.dac.data()), snapshot.dac.size());
  out.close();
  std::error_code failure;
  if (out)
    std::filesystem::rename(partial, file, failure);
  if (out && !failure)
    return true;
  std::filesystem::remove(partial, failure);
  *error = "cannot write " + file.string();
  return false;
}

bool write_png(const std::filesystem::path& file, const FrameSnapshot& snapshot,
               std::string* error) {
  png_io::IndexedImage image;
  image.width = 320;
  image.height = 200;
  image.pixels.assign(snapshot.screen.begin(), snapshot.screen.end());
  for (size_t i = 0; i < dac_bytes; ++i)
    image.palette[i] = png_io::dac_to_8bit(snapshot.dac[i]);
  return png_io::write_indexed_png(file, image, /*vga_aspect=*/true, error);
}

}  // namespace

std::string frame_file_name(uint64_t frame, const char* extension) {
  char name[40];
  std::snprintf(name, sizeof name, "frame-%06llu%s", static_cast<unsigned long long>(frame),
                extension);
  return name;
}

bool write_frame_dump(const std::filesystem::path& directory, const FrameSnapshot& snapshot,
                      DumpFormat format, std::string* error) {
  if (format != DumpFormat::png &&
      !write_raw(directory / frame_file_name(snapshot.frame, ".raw"), snapshot, error)) {
    return false;
  }
  return format == DumpFormat::raw ||
         write_png(directory / frame_file_name(snapshot.frame, ".png"), snapshot, error);
}

}  // namespace record
