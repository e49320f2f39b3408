// Raw and PNG frame files. The PNG goes through the shared indexed PNG writer.
#include "programs/record/frame_dump.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "files/full_write.h"
#include "files/indexed_png.h"
#include "files/whole_file.h"

namespace record {
namespace {

// Zlib's fastest level: a dump is read back by tools, not archived, and level 1 writes frames
// more than twice as fast for about an eighth more bytes.
constexpr int png_compression_level = 1;

// Written under a unique temporary name and renamed, so that a failed write leaves no half file
// and keeps whatever stood there before.
bool write_raw(const std::filesystem::path& file, const FrameSnapshot& snapshot,
               std::string* error) {
  std::filesystem::path temporary;
  int descriptor = files::create_temporary_beside(file, &temporary, error);
  if (descriptor < 0)
    return false;
  bool written = files::write_fully(descriptor, snapshot.screen.data(), snapshot.screen.size()) &&
                 files::write_fully(descriptor, snapshot.dac.data(), snapshot.dac.size());
  int reason = written ? 0 : errno;
  if (close(descriptor) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (!written) {
    reason = reason != 0 ? reason : EIO;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    *error = "cannot write " + file.string() + ": " + std::strerror(reason);
    return false;
  }
  return files::replace_with(temporary, file, error);
}

bool write_png(const std::filesystem::path& file, const FrameSnapshot& snapshot,
               std::string* error) {
  png_io::IndexedImage image;
  image.width = screen_width;
  image.height = screen_height;
  image.pixels.assign(snapshot.screen.begin(), snapshot.screen.end());
  for (size_t i = 0; i < dac_values; ++i)
    image.palette[i] = png_io::dac_to_8bit(snapshot.dac[i]);
  return png_io::write_indexed_png(file, image, /*vga_aspect=*/true, error, png_compression_level);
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
