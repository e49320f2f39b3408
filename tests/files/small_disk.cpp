// mount(2) of a tmpfs with a size limit; unmounted lazily, so a test that left a file open there
// does not keep the folder from being removed.
#include "tests/files/small_disk.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace small_disk {

SmallDisk::SmallDisk(int kilobytes) {
  std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
  if (mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) != 0)
    refused_ = std::string("mount: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
  if (refused_.empty())
    umount2(folder_.path().c_str(), MNT_DETACH);
}

}  // namespace small_disk
