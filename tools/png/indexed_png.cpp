// Indexed PNG reading and writing over libpng. libpng reports errors by longjmp, so the routines
// that call it keep no objects with destructors of their own and write only through pointers.
#include "tools/png/indexed_png.h"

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
  // A fixed array rather than a string, because longjmp runs no destructors; longer messages are
  // cut to 255 characters.
  char message[256] = {};
  std::jmp_buf jump;
};

// libpng requires that an error handler does not return. The jump lands at the setjmp in encode or
// decode, which frees the libpng structures and returns false.
[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  std::longjmp(sink->jump, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void on_png_warning(png_structp, png_const_charp) {}

// Returns false so that callers can report and leave in one statement; a null `error` drops the
// message.
bool fail(std::string* error, const std::filesystem::path& file, const std::string& what) {
  if (error) {
    *error = file.string() + ": " + what;
  }
  return false;
}

std::string errno_text() {
  return std::strerror(errno);
}

// `png` and `info` are set before setjmp and not changed between it and a jump, so they still hold
// their values when the error branch destroys them. The file stays the caller's to close.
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
    // Six pixels per unit across and five down make each pixel 6/5 as tall as it is wide: 200 rows
    // look like 240, which gives 320 columns a 4:3 picture.
    png_set_pHYs(png, info, 6, 5, PNG_RESOLUTION_UNKNOWN);
  }
  // png_write_png takes the pixels from the info structure, so the rows must be attached before it
  // is called.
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

// Reads everything after the 8 signature bytes into `image`.
bool decode(std::FILE* file, IndexedImage* image, ErrorSink* sink) {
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
  png_init_io(png, file);
  // The caller has already read the signature from this stream, and libpng must be told so or it
  // would look for it again.
  png_set_sig_bytes(png, 8);
  // Larger pictures make png_read_info fail, before their size is used to allocate the pixels.
  png_set_user_limits(png, max_png_side, max_png_side);
  png_read_info(png, info);
  const int colour_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  if (colour_type != PNG_COLOR_TYPE_PALETTE || bit_depth != 8) {
    std::snprintf(sink->message, sizeof sink->message,
                  "not an 8-bit palette PNG (%s, %d bits per sample)",
                  colour_type_name(colour_type), bit_depth);
    // Takes the same way out as libpng's own errors, so the cleanup stays in one place.
    std::longjmp(sink->jump, 1);
  }
  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count)) {
    // A palette may hold fewer than 256 colours; the remaining entries keep what the image already
    // had.
    for (int i = 0; i < count && i < 256; ++i) {
      image->palette[i * 3] = colours[i].red;
      image->palette[i * 3 + 1] = colours[i].green;
      image->palette[i * 3 + 2] = colours[i].blue;
    }
  }
  // An interlaced picture takes 7 passes, any other 1. Each pass goes over the same rows and adds
  // to what earlier ones left there, so the buffer must not be cleared in between.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The vector belongs to the caller's image, so a jump out of the row reads leaks nothing.
  image->pixels.assign(static_cast<size_t>(image->width) * image->height, 0);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < image->height; ++y) {
      png_read_row(png, image->pixels.data() + static_cast<size_t>(y) * image->width, nullptr);
    }
  }
  // Reads on to the end chunk, so a file cut off after its pixels is still an error.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

// Scales 0-63 to 0-255, rounding to nearest: 32 gives 8191 / 63 = 130, and 63 gives exactly 255.
uint8_t dac_to_8bit(uint8_t v) {
  return static_cast<uint8_t>((v * 255 + 31) / 63);
}

// Encodes into a temporary file and renames it over the target only when complete, so a failed
// write leaves an existing picture as it was.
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
  // "logo.png" becomes ".logo.png.XXXXXX", whose X's mkstemp replaces in place. It sits in the
  // target's folder because a rename cannot cross file systems.
  std::string hidden_name = file.filename().string();
  hidden_name.insert(0, 1, '.');
  hidden_name.append(".XXXXXX");
  std::string temporary = (file.parent_path() / hidden_name).string();
  int descriptor = mkstemp(temporary.data());
  std::FILE* out = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
  if (!out) {
    if (descriptor >= 0)
      close(descriptor);
    return fail(error, file, "cannot create a file beside it: " + errno_text());
  }
  // mkstemp makes the file 0600; the finished picture gets what a new file ordinarily gets.
  mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives the
  // picture mode 0644.
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  ErrorSink sink;
  bool written = encode(out, image, rows.data(), vga_aspect, compression_level, &sink);
  std::string what = written ? "" : std::string(sink.message);
  // Buffered bytes may fail only when flushed, for instance on a full disk, so this is checked
  // before the rename.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    written = false;
    what = "cannot write: " + errno_text();
  }
  std::fclose(out);
  std::error_code code;
  if (written) {
    std::filesystem::rename(temporary, file, code);
    if (code) {
      what = "cannot rename " + temporary + ": " + code.message();
      written = false;
    }
  }
  if (!written) {
    // `what` already holds the rename's message, so `code` can be reused here.
    std::filesystem::remove(temporary, code);
    return fail(error, file, what);
  }
  return true;
}

bool read_indexed_png(const std::filesystem::path& file, IndexedImage* image, std::string* error) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code)) {
    return fail(error, file,
                std::filesystem::exists(file, code) ? "not a regular file" : "no such file");
  }
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    return fail(error, file, "cannot open: " + errno_text());
  }
  png_byte signature[8] = {};
  const size_t got = std::fread(signature, 1, sizeof signature, in);
  // The length test also turns away files shorter than 8 bytes.
  if (got != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0) {
    std::fclose(in);
    return fail(error, file, "not a PNG file");
  }
  // Decoding goes into a local image, so on failure the caller's image is untouched.
  IndexedImage decoded;
  ErrorSink sink;
  const bool ok = decode(in, &decoded, &sink);
  std::fclose(in);
  if (!ok) {
    return fail(error, file, sink.message);
  }
  *image = std::move(decoded);
  return true;
}

}  // namespace png_io
