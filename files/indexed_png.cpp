// Indexed PNG reading and writing over libpng. libpng reports errors by longjmp, so the routines
// that call it keep no objects with destructors of their own and write only through pointers.
#include "files/indexed_png.h"

#include "files/readable_file.h"
#include "files/whole_file.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace png_io {
namespace {

// Where libpng's error handler leaves its message before jumping back.
struct ErrorSink {
  char message[256] = {};
  // Armed by the setjmp in encode or decode, and valid only while that call is still on the stack.
  std::jmp_buf jump;
};

// libpng must not get control back after an error, hence the jump. The text is copied first, as
// the pointer need not outlive it.
[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  std::longjmp(sink->jump, 1);
}

// Installed to drop warnings: given a null handler, libpng would print them to stderr.
void on_png_warning(png_structp, png_const_charp) {}

bool fail(std::string* error, const std::filesystem::path& file, const std::string& what) {
  if (error) {
    *error = file.string() + ": " + what;
  }
  return false;
}

// Call this before close, discard or anything else that may overwrite errno.
std::string errno_text() {
  return std::strerror(errno);
}

// The caller owns `file` and `rows`, so an error jump has only the libpng structs to release. True
// means that libpng finished; bytes may still wait in the stdio buffer, so the caller must flush
// and check.
bool encode(std::FILE* file, const IndexedImage& image, png_bytep* rows, bool vga_aspect,
            int compression_level, ErrorSink* sink) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(sink->message, sizeof sink->message, "out of memory");
    return false;
  }
  // Returns 0 when armed and 1 when on_png_error jumps back. `png` and `info` must not change
  // between here and the final destroy, or their values after a jump would be indeterminate.
  if (setjmp(sink->jump)) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, compression_level);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = {image.palette[i * 3], image.palette[i * 3 + 1], image.palette[i * 3 + 2]};
  }
  png_set_PLTE(png, info, colours, 256);
  if (vga_aspect) {
    // A 320 x 200 picture then measures 320/6 by 200/5 units, about 53.3 by 40, which is 4:3.
    png_set_pHYs(png, info, 6, 5, PNG_RESOLUTION_UNKNOWN);
  }
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

const char* colour_type_name(int colour_type) {
  switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY:
      return "greyscale";
    case PNG_COLOR_TYPE_RGB:
      return "RGB";
    case PNG_COLOR_TYPE_PALETTE:
      return "palette";
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return "greyscale with alpha";
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return "RGBA";
  }
  return "unknown colour type";
}

// The bytes libpng has not read yet.
struct MemoryInput {
  const std::string* bytes;
  // Starts at 8, behind the signature, and never passes the size, so the subtraction in
  // read_from_memory cannot wrap.
  size_t at;
};

void read_from_memory(png_structp png, png_bytep data, size_t length) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  // libpng expects exactly `length` bytes or an error; png_error does not return, so a short input
  // never reaches the copy.
  if (input->bytes->size() - input->at < length) {
    png_error(png, "the file ends early");
  }
  std::memcpy(data, input->bytes->data() + input->at, length);
  input->at += length;
}

// Reads everything after the 8 signature bytes into `image`.
bool decode(MemoryInput* input, IndexedImage* image, ErrorSink* sink) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, sink, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(sink->message, sizeof sink->message, "out of memory");
    return false;
  }
  if (setjmp(sink->jump)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, input, read_from_memory);
  // The signature is already consumed; without this libpng would look for it in the header chunk's
  // bytes and reject the file.
  png_set_sig_bytes(png, 8);
  // Has to come before png_read_info, which checks the header against these limits. They cap the
  // pixel buffer below at 16384 * 16384 = 268,435,456 bytes.
  png_set_user_limits(png, max_png_side, max_png_side);
  png_read_info(png, info);
  const int colour_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  if (colour_type != PNG_COLOR_TYPE_PALETTE || bit_depth != 8) {
    std::snprintf(sink->message, sizeof sink->message,
                  "not an 8-bit palette PNG (%s, %d bits per sample)",
                  colour_type_name(colour_type), bit_depth);
    // Jumps to the setjmp above, so a refused format shares the cleanup of libpng's own errors.
    std::longjmp(sink->jump, 1);
  }
  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count)) {
    for (int i = 0; i < count && i < 256; ++i) {
      image->palette[i * 3] = colours[i].red;
      image->palette[i * 3 + 1] = colours[i].green;
      image->palette[i * 3 + 2] = colours[i].blue;
    }
  }
  // Gives 1 pass for a plain file and 7 for an interlaced one. Each pass revisits all rows and
  // adds pixels to what earlier passes left, so the buffer must be kept between them.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image->pixels.assign(static_cast<size_t>(image->width) * image->height, 0);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < image->height; ++y) {
      png_read_row(png, image->pixels.data() + static_cast<size_t>(y) * image->width, nullptr);
    }
  }
  // Reads on to the end chunk, so a file cut off after its last pixel row still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

// Adding 31, just under half of 63, rounds to the nearest value: 32 gives 8191 / 63 = 130, and 63
// gives 255. The input must stay within 0-63, as 64 would give 259 and wrap to 3.
uint8_t dac_to_8bit(uint8_t v) {
  return static_cast<uint8_t>((v * 255 + 31) / 63);
}

bool write_indexed_png(const std::filesystem::path& file, const IndexedImage& image,
                       bool vga_aspect, std::string* error, int compression_level) {
  if (image.width <= 0 || image.height <= 0 || image.width > max_png_side ||
      image.height > max_png_side) {
    return fail(error, file,
                "cannot write a picture of " + std::to_string(image.width) + " x " +
                    std::to_string(image.height) + " pixels");
  }
  if (image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    return fail(
        error, file,
        "picture holds " + std::to_string(image.pixels.size()) + " pixels, not width x height");
  }
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y) {
    rows[y] = const_cast<png_bytep>(image.pixels.data()) + static_cast<size_t>(y) * image.width;
  }
  std::filesystem::path temporary;
  const int descriptor = files::create_temporary_beside(file, &temporary, error);
  if (descriptor < 0)
    return false;
  // On success the stream owns the descriptor and fclose closes it; on failure it must be closed
  // by hand.
  std::FILE* out = fdopen(descriptor, "wb");
  if (!out) {
    const std::string why = errno_text();
    close(descriptor);
    files::discard(temporary);
    return fail(error, file, "cannot write: " + why);
  }
  ErrorSink sink;
  bool written = encode(out, image, rows.data(), vga_aspect, compression_level, &sink);
  std::string what = written ? "" : std::string(sink.message);
  // Also runs after a failed encode, where the system's reason then replaces libpng's message.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    written = false;
    what = "cannot write: " + errno_text();
  }
  // Puts the data on disk before the rename, so a crash cannot leave the final name on an
  // unwritten file. EINVAL means the file does not support syncing and is let pass.
  if (written && fsync(fileno(out)) != 0 && errno != EINVAL) {
    written = false;
    what = "cannot write: " + errno_text();
  }
  // Closes in every case, but a late error counts only if no earlier one is waiting to be
  // reported.
  if (std::fclose(out) != 0 && written) {
    written = false;
    what = "cannot write: " + errno_text();
  }
  if (!written) {
    files::discard(temporary);
    return fail(error, file, what);
  }
  return files::replace_with(temporary, file, error);
}

bool decode_indexed_png(const std::string& bytes, IndexedImage* image, std::string* error) {
  // The length test comes first because the comparison reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    if (error) {
      *error = "not a PNG file";
    }
    return false;
  }
  // Decoding goes into a local picture, so a failure halfway leaves the caller's `image`
  // untouched.
  IndexedImage decoded;
  ErrorSink sink;
  MemoryInput input{&bytes, 8};
  if (!decode(&input, &decoded, &sink)) {
    if (error) {
      *error = sink.message;
    }
    return false;
  }
  *image = std::move(decoded);
  return true;
}

bool read_indexed_png(const std::filesystem::path& file, IndexedImage* image, std::string* error) {
  std::string why;
  if (!files::readable_regular_file(file, &why))
    return fail(error, file, why);
  std::error_code code;
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  // An early refusal only; if the size cannot be had, the read loop still bounds what is kept.
  if (!code && size > max_png_file_bytes) {
    return fail(error, file, "larger than " + std::to_string(max_png_file_bytes) + " bytes");
  }
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    return fail(error, file, "cannot open: " + errno_text());
  }
  std::string bytes;
  char buffer[65536];
  size_t got;
  // Stops once the limit is passed, so even a file that grows meanwhile adds at most one
  // 65,536-byte buffer beyond it.
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0 &&
         bytes.size() <= max_png_file_bytes) {
    bytes.append(buffer, got);
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    return fail(error, file, "cannot read: " + errno_text());
  }
  std::string what;
  if (!decode_indexed_png(bytes, image, &what)) {
    return fail(error, file, what);
  }
  return true;
}

}  // namespace png_io
