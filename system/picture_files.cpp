// The picture handles, filled in the load order the layout gives.
#include "system/picture_files.h"

#include "system/picture_loader.h"

Picture pictures[picture_count] = {};

void load_pictures() {
  for (uint8_t position : picture_load_order) {
    pictures[position] = load_picture(picture_files[position].name, picture_bytes(position));
  }
}
