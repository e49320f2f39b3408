// The picture files' names, the bytes their scenes read, and the order they are loaded in.
#include "frame/picture_files.h"

#include "frame/picture_loader.h"

struct PictureFile {
  char name[13];  // 12 characters and the terminating 0, looked up in the current directory
  uint8_t position;
  uint16_t bytes_shown;
};

static const PictureFile load_order[picture_count] = {
    {"velmarin.002", curtain_picture, 320 * 85},
    {"velmarin.001", logo_picture, 62 * 55},
    {"velmarin.003", television_picture, 320 * 170},
    {"velmarin.004", first_channel_picture + 0, 158 * 109},
    {"velmarin.005", first_channel_picture + 1, 158 * 109},
    {"velmarin.006", first_channel_picture + 2, 158 * 109},
    {"velmarin.007", first_channel_picture + 3, 158 * 109},
    {"velmarin.008", first_channel_picture + 4, 158 * 109},
    {"velmarin.009", first_channel_picture + 5, 158 * 109},
    {"velmarin.010", finale_upper_picture, 320 * 100},
    {"velmarin.011", finale_lower_picture, 320 * 90},
};

Picture pictures[picture_count] = {};

void load_pictures() {
  for (const PictureFile& file : load_order) {
    pictures[file.position] = load_picture(file.name, file.bytes_shown);
  }
}
