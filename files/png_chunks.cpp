// Walks the chunk stream: length (4 bytes, big-endian), type (4), data, CRC-32 of type and data.
#include "files/png_chunks.h"

#include <zlib.h>

#include <algorithm>

namespace png_io {
namespace {

// Copies a PNG chunk by chunk into a new string, swapping the palette chunk for a freshly built
// one with its own length and CRC. replace_plte walks the chunks by their read_be32 lengths,
// builds the replacement with append_chunk and reports each failure through refuse; the caller's
// output is assigned only once the walk has succeeded.
constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t signature_bytes = 8;
constexpr uint32_t longest_chunk = 0x7fffffff;  // the PNG format's own limit

uint32_t read_be32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    // Without the cast, a byte of 0x80 or more would sign-extend where char is signed and
    // overwrite the higher bits.
    value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  }
  return value;
}

void append_be32(uint32_t value, std::string* out) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    *out += static_cast<char>(value >> shift & 0xff);
  }
}

void append_chunk(const std::string& type, const std::string& data, std::string* out) {
  append_be32(static_cast<uint32_t>(data.size()), out);
  const std::string body = type + data;
  *out += body;
  append_be32(static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()),
                                          static_cast<uInt>(body.size()))),
              out);
}

bool refuse(std::string* error, const std::string& what) {
  if (error) {
    *error = what;
  }
  return false;
}

}  // namespace

bool replace_plte(const std::string& png, const std::array<uint8_t, 768>& palette, int at_least,
                  std::string* out, std::string* error) {
  if (png.size() < signature_bytes || png.compare(0, signature_bytes, signature) != 0) {
    return refuse(error, "not a PNG file");
  }
  std::string result = png.substr(0, signature_bytes);
  bool seen_plte = false, seen_idat = false, seen_iend = false;
  size_t at = signature_bytes;
  while (!seen_iend) {
    // An empty chunk takes 12 bytes: length, type and CRC. The position never passes the end, so
    // the unsigned subtraction cannot wrap.
    if (png.size() - at < 12) {
      return refuse(error, "the file ends inside a chunk, before IEND");
    }
    const uint32_t length = read_be32(png, at);
    // The 12 is taken from the remaining bytes, known to suffice, rather than added to a length
    // that could overflow.
    if (length > longest_chunk || png.size() - at - 12 < length) {
      return refuse(error, "a chunk at byte " + std::to_string(at) + " runs past the file's end");
    }
    const std::string type = png.substr(at + 4, 4);
    const size_t whole = 12 + static_cast<size_t>(length);
    if (type == "PLTE") {
      if (seen_plte || seen_idat) {
        return refuse(error, seen_plte ? "more than one PLTE chunk" : "PLTE after IDAT");
      }
      if (length % 3 != 0 || length > 768) {
        return refuse(error, "PLTE of " + std::to_string(length) + " bytes, not 1-256 colours");
      }
      seen_plte = true;
      // The palette never shrinks: an old length of 48 means 16 entries, so at_least 200 gives 200
      // and at_least 4 keeps 16. The clamp holds the copy within the 768 bytes.
      const int entries = std::max(static_cast<int>(length / 3), std::clamp(at_least, 1, 256));
      append_chunk("PLTE", std::string(palette.begin(), palette.begin() + entries * 3), &result);
    } else {
      seen_idat |= type == "IDAT";
      seen_iend = type == "IEND";
      result.append(png, at, whole);
    }
    at += whole;
  }
  if (!seen_plte) {
    return refuse(error, "no PLTE chunk");
  }
  result.append(png, at, std::string::npos);
  *out = std::move(result);
  return true;
}

}  // namespace png_io
