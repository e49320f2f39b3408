// Staged, change-only output writing.
#include "tools/content/output_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace content {
namespace {

bool same_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code) ||
      std::filesystem::file_size(file, code) != bytes.size()) {
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !in.bad() && old == bytes;
}

std::filesystem::path temporary_for(const std::filesystem::path& file) {
  std::filesystem::path temporary = file;
  return temporary += ".tmp";
}

bool write_temporary(const OutputFile& output, std::string* error) {
  std::error_code code;
  std::filesystem::create_directories(output.path.parent_path(), code);
  if (code) {
    *error = output.path.parent_path().string() + ": cannot create folder: " + code.message();
    return false;
  }
  const std::filesystem::path temporary = temporary_for(output.path);
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(output.bytes.data(), static_cast<std::streamsize>(output.bytes.size()));
  out.close();
  if (!out) {
    *error = temporary.string() + ": cannot write";
    return false;
  }
  return true;
}

void remove_temporaries(const std::vector<const OutputFile*>& staged) {
  for (const OutputFile* output : staged) {
    std::error_code code;
    std::filesystem::remove(temporary_for(output->path), code);
  }
}

}  // namespace

bool write_outputs(const std::vector<OutputFile>& outputs,
                   std::vector<std::filesystem::path>* changed, std::string* error) {
  std::vector<const OutputFile*> staged;
  for (const OutputFile& output : outputs) {
    if (same_bytes(output.path, output.bytes)) {
      continue;
    }
    staged.push_back(&output);
    if (!write_temporary(output, error)) {
      remove_temporaries(staged);
      return false;
    }
  }
  for (const OutputFile* output : staged) {
    std::error_code code;
    std::filesystem::rename(temporary_for(output->path), output->path, code);
    if (code) {
      *error = output->path.string() + ": cannot replace: " + code.message();
      remove_temporaries(staged);
      return false;
    }
    if (changed) {
      changed->push_back(output->path);
    }
  }
  return true;
}

}  // namespace content
