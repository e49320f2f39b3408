// mkstemp beside the final name; the umask is read back so that finished files get the ordinary
// permissions instead of mkstemp's 0600.
#include "programs/record/temporary_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace record {

int create_temporary_beside(const std::filesystem::path& file, std::filesystem::path* temporary,
                            std::string* error) {
  std::string hidden_name = file.filename().string();
  hidden_name.insert(0, 1, '.');
  hidden_name.append(".XXXXXX");
  std::string name = (file.parent_path() / hidden_name).string();
  int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    *error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return -1;
  }
  mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  *temporary = name;
  return descriptor;
}

bool replace_with(const std::filesystem::path& temporary, const std::filesystem::path& file,
                  std::string* error) {
  std::error_code failure;
  std::filesystem::rename(temporary, file, failure);
  if (!failure)
    return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  *error = "cannot write " + file.string() + ": " + failure.message();
  return false;
}

}  // namespace record
