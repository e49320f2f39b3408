// Reading a run plan's keys and frame limit.
#include "programs/frontend/run_plan.h"

#include <limits>
#include <string_view>

#include "frame/pc_layout.h"
#include "platform/host/virtual_pc.h"
#include "programs/frontend/decimal_number.h"

namespace frontend {

bool parse_key_press(const std::string& value, KeyPress* key, std::string* error) {
  size_t colon = value.find(':');
  uint64_t frame = 0;
  // The npos test comes first because substr(0, npos) would be the whole text, and a bare "700"
  // would pass as a number. The upper bound lets key_hold_frames be added to the frame without
  // wrapping past 64 bits.
  if (colon == std::string::npos ||
      !parse_decimal(std::string_view(value).substr(0, colon), &frame) ||
      frame > std::numeric_limits<uint64_t>::max() - key_hold_frames) {
    *error = "bad key '" + value + "' (want FRAME:NAME, e.g. 700:esc)";
    return false;
  }
  std::string name = value.substr(colon + 1);
  if (!host::scan_code_by_name(name, &key->scan_code)) {
    *error =
        "unknown key name '" + name + "' (esc, space, enter, a-z, 0-9, f1-f12, up ... or 0xNN)";
    return false;
  }
  // 00h is no key, and from 80h up are releases and prefixes, not keys to press.
  if (key->scan_code == 0 || (key->scan_code & key_release_bit) != 0) {
    *error = "'" + name + "' is not a key's make code (0x01-0x7F)";
    return false;
  }
  // The frame is stored last, but the name lookup has by then written key->scan_code, even for a
  // code refused above. So *key counts only when this returns true.
  key->frame = frame;
  return true;
}

bool parse_frame_limit(const std::string& value, uint64_t* max_frames, std::string* error) {
  // The number is parsed straight into *max_frames and tested there, so a refused 0 does not leave
  // the caller's default in place.
  if (!parse_decimal(value, max_frames) || *max_frames == 0) {
    *error = "bad frame limit '" + value + "' (want a number >= 1)";
    return false;
  }
  return true;
}

}  // namespace frontend
