// Generated source layout.
#include "tools/content/source_writer.h"

namespace content {

void append_number_rows(const std::vector<int>& numbers, size_t per_row, std::string* out) {
  for (size_t i = 0; i < numbers.size(); ++i) {
    *out += (i % per_row == 0 ? "    " : " ");
    *out += std::to_string(numbers[i]) + ",";
    *out += (i % per_row == per_row - 1 || i + 1 == numbers.size() ? "\n" : "");
  }
}

std::string generated_header(const std::string& what, const std::string& from,
                             const std::vector<std::string>& includes) {
  std::string out = "// " + what + ", written by `velmarin-content build`\n// from " + from +
                    ". Do not edit: edit those and rebuild.\n";
  for (const std::string& include : includes) {
    out += "#include \"" + include + "\"\n";
  }
  return out;
}

}  // namespace content
