// DOS file services on POSIX file descriptors.
#include "platform/host/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {

namespace {

// DOS opens names in the current folder only: no folder separators, no drive, no way up.
bool plain_name(const std::string& name) {
  // Two dots in a row are refused anywhere in the name, so "A..B" fails as well as "..".
  return !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
         name.find("..") == std::string::npos;
}

// What a name that is no regular file and no folder stands for.
const char* kind_of(mode_t mode) {
  if (S_ISFIFO(mode))
    return "a FIFO";
  if (S_ISCHR(mode))
    return "a character device";
  if (S_ISBLK(mode))
    return "a block device";
  if (S_ISSOCK(mode))
    return "a socket";
  return "a special file";
}

}  // namespace

DosFiles::DosFiles(std::filesystem::path directory) : directory_(std::move(directory)) {
  // -1 marks a free slot, which open() searches for and slot() rejects.
  descriptors_.fill(-1);
}

DosFiles::~DosFiles() {
  close_all();
}

// Returns false in every case, so a caller can record the reason and leave in one statement. It
// also clears the refusal mark, which therefore has to be set after this call.
bool DosFiles::fail(const std::string& why) {
  last_error_ = why;
  last_open_refused_ = false;
  return false;
}

bool DosFiles::fail_errno(int error) {
  return fail(std::strerror(error));
}

// Maps handles 5 to 19 onto array places 0 to 14. A handle outside that range or one that is not
// open gives null, which callers report as EBADF.
int* DosFiles::slot(uint16_t handle) {
  if (handle < first_handle || handle >= first_handle + max_open)
    return nullptr;
  int* descriptor = &descriptors_[handle - first_handle];
  return *descriptor < 0 ? nullptr : descriptor;
}

// When nothing matches, the exact path comes back anyway, so the system's own open supplies the
// "not found" reason. If several names differ only in case and none is exact, the first one the
// folder listing yields is taken.
std::filesystem::path DosFiles::find(const std::string& name) const {
  std::filesystem::path exact = directory_ / name;
  std::error_code error;
  if (std::filesystem::exists(exact, error))
    return exact;
  for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
    if (strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0)
      return entry.path();
  }
  return exact;
}

bool DosFiles::holds(const char* name) const {
  std::error_code error;
  return plain_name(name) && std::filesystem::exists(find(name), error);
}

// Takes the lowest free slot before touching the file, so a full table fails without opening
// anything. The slot and `handle` are written only once the file has proved regular; earlier
// failures leave both as they were.
bool DosFiles::open(const char* name, uint16_t* handle) {
  if (!plain_name(name))
    return fail("not a plain file name (a folder part is not allowed)");
  auto free_slot = std::find(descriptors_.begin(), descriptors_.end(), -1);
  if (free_slot == descriptors_.end())
    return fail_errno(EMFILE);
  // Non-blocking so that a FIFO of that name cannot hang the open; it is refused below.
  int descriptor = ::open(find(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0)
    return fail_errno(errno);
  struct stat status;
  if (::fstat(descriptor, &status) != 0) {
    // Kept before close(), which may overwrite errno.
    int error = errno;
    ::close(descriptor);
    return fail_errno(error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(descriptor);
    if (S_ISDIR(status.st_mode))
      return fail_errno(EISDIR);  // DOS cannot open a folder at all
    fail(std::string("not a regular file but ") + kind_of(status.st_mode));
    last_open_refused_ = true;
    return false;
  }
  *free_slot = descriptor;
  *handle = static_cast<uint16_t>(first_handle + (free_slot - descriptors_.begin()));
  return true;
}

// Leaves the position at the end of the file, so seek_start() has to come before reading from the
// beginning.
bool DosFiles::seek_end(uint16_t handle, uint32_t* size) {
  int* descriptor = slot(handle);
  if (!descriptor)
    return fail_errno(EBADF);
  off_t end = ::lseek(*descriptor, 0, SEEK_END);
  if (end < 0)
    return fail_errno(errno);
  last_real_size_ = static_cast<uint64_t>(end);
  // A file of 4294967301 bytes gives 5 here, while last_real_size_ keeps the full number.
  last_size_ = static_cast<uint32_t>(end);  // DX:AX holds the low 32 bits of the position
  *size = last_size_;
  return true;
}

bool DosFiles::seek_start(uint16_t handle) {
  int* descriptor = slot(handle);
  if (!descriptor)
    return fail_errno(EBADF);
  if (::lseek(*descriptor, 0, SEEK_SET) < 0)
    return fail_errno(errno);
  return true;
}

// Repeats short reads until `count` bytes have arrived or the file ends, so a smaller result means
// end of file. On an error `bytes_read` is not written, although earlier rounds may already have
// filled part of `destination`.
bool DosFiles::read(uint16_t handle, uint8_t* destination, uint16_t count, uint16_t* bytes_read) {
  int* descriptor = slot(handle);
  if (!descriptor)
    return fail_errno(EBADF);
  uint16_t total = 0;
  while (total < count) {
    ssize_t got = ::read(*descriptor, destination + total, count - total);
    // A signal that interrupts the read is no failure; the same remainder is asked for again.
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return fail_errno(errno);
    if (got == 0)
      break;
    // Cannot overflow 16 bits, as each read asks for at most count - total.
    total = static_cast<uint16_t>(total + got);
  }
  *bytes_read = total;
  return true;
}

bool DosFiles::close(uint16_t handle) {
  int* descriptor = slot(handle);
  if (!descriptor)
    return fail_errno(EBADF);
  ::close(*descriptor);
  *descriptor = -1;
  return true;
}

// Resetting each slot to -1 makes a repeated call harmless, as when the destructor follows an
// explicit close_all().
void DosFiles::close_all() {
  for (int& descriptor : descriptors_) {
    if (descriptor >= 0)
      ::close(descriptor);
    descriptor = -1;
  }
}

uint16_t DosFiles::open_count() const {
  return static_cast<uint16_t>(
      std::count_if(descriptors_.begin(), descriptors_.end(), [](int d) { return d >= 0; }));
}

}  // namespace host
