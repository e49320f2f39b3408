// Channel changes: the picture or the blank colour over exactly the set's screen, 158 x 109 pixels
// from (85, 38). The pause after a picture polls no key.
#include "scenes/television/channel.h"

#include "content/palettes.h"
#include "pc/pc_layout.h"
#include "scenes/television/television_window.h"
#include "system/pacing.h"
#include "system/picture_files.h"
#include "video/screen.h"

static constexpr uint16_t window_offset = screen_offset(television_window_x, television_window_y);
static constexpr uint8_t first_picture_channel = 2;
static constexpr uint8_t last_picture_channel = first_picture_channel + channel_picture_count - 1;
static constexpr uint16_t picture_pause_frames = 50;

void change_channel(uint8_t channel) {
  if (channel < first_picture_channel || channel > last_picture_channel) {
    fill_rect(window_offset, television_window_width, television_window_rows, key_colour);
    return;
  }
  Picture picture = pictures[first_channel_picture + channel - first_picture_channel];
  copy_rows(picture, 0, window_offset, television_window_width, television_window_rows);
  for (uint16_t frame = 0; frame < picture_pause_frames; ++frame)
    wait_retrace();
}
