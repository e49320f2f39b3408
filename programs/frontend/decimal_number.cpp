// Decimal numbers for options: std::from_chars, refusing anything but a plain run of digits.
#include "programs/frontend/decimal_number.h"

#include <charconv>

namespace frontend {

bool parse_decimal(std::string_view text, uint64_t* value) {
  if (text.empty() || text.front() < '0' || text.front() > '9')
    return false;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, *value);
  return error == std::errc() && stop == end;
}

}  // namespace frontend
