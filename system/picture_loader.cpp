// load_picture: open, size, allocate, rewind, read in 56000-byte chunks, close.
#include "system/picture_loader.h"

#include "pc/platform.h"

static constexpr uint16_t chunk_bytes = 56000;
static constexpr uint16_t chunk_paragraphs = chunk_bytes / 16;
// From 1 MiB - 16 bytes on, size / 16 + 1 no longer fits the 16-bit paragraph count.
static constexpr uint32_t first_size_too_large = 0xFFFF0;

[[noreturn]] static void fail(const char* name, LoadFailure why) {
  explain_load_failure(name, why);
  dos_exit(1);  // still in text mode, nothing hooked; DOS closes the file and frees the blocks
}

Picture load_picture(const char* name, uint32_t bytes_shown) {
  uint16_t handle;
  if (!dos_open(name, &handle))
    fail(name, LoadFailure::open);
  uint32_t size;
  if (!dos_seek_end(handle, &size))
    fail(name, LoadFailure::size);
  if (size >= first_size_too_large)
    fail(name, LoadFailure::too_large);
  if (size < bytes_shown)
    fail(name, LoadFailure::too_short);

  // Room for the whole file, with a paragraph to spare when the size is a multiple of 16.
  uint16_t paragraphs = static_cast<uint16_t>(size / 16 + 1);
  Picture picture;
  if (!dos_allocate(paragraphs, &picture.segment))
    fail(name, LoadFailure::allocate);
  if (!dos_seek_start(handle))
    fail(name, LoadFailure::rewind);

  // No read asks for more than is left of the block. As the block is larger than the size, a
  // file that holds what its size said ends in a short read; one that fills the block is larger
  // than it said.
  uint32_t room = uint32_t{paragraphs} * 16;
  uint32_t loaded = 0;
  uint16_t segment = picture.segment;
  uint16_t wanted;
  uint16_t bytes_read;
  do {
    wanted = room - loaded < chunk_bytes ? static_cast<uint16_t>(room - loaded) : chunk_bytes;
    if (!dos_read(handle, segment, wanted, &bytes_read))
      fail(name, LoadFailure::read);
    loaded += bytes_read;
    segment += chunk_paragraphs;
  } while (bytes_read == wanted && loaded < room);
  if (loaded > size)
    fail(name, LoadFailure::more_than_size);
  if (loaded < size)
    fail(name, LoadFailure::less_than_size);

  dos_close(handle);
  return picture;
}
