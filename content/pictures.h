// The eleven picture files the demo loads, by number: file "velmarin.00N" is picture_files[N - 1].
// Each holds width x rows palette indices, row after row, and its scene reads all of them. This
// is the one list of them: the loader, the hosts, the content build and its checker read it.
#pragma once

#include <stdint.h>

struct PictureFileLayout {
  char name[13];  // 12 characters and the terminating 0, looked up in the current directory
  uint16_t width;
  uint16_t rows;
};

constexpr uint8_t picture_count = 11;
constexpr uint8_t logo_picture = 0;
constexpr uint8_t curtain_picture = 1;
constexpr uint8_t television_picture = 2;
constexpr uint8_t first_channel_picture = 3;  // six channel pictures, channels 2-7
constexpr uint8_t channel_picture_count = 6;
constexpr uint8_t finale_upper_picture = 9;
constexpr uint8_t finale_lower_picture = 10;

// A channel picture fills the television set's screen window.
constexpr uint16_t channel_picture_width = 158;
constexpr uint16_t channel_picture_rows = 109;

inline constexpr PictureFileLayout picture_files[picture_count] = {
    {"velmarin.001", 62, 55},
    {"velmarin.002", 320, 85},
    {"velmarin.003", 320, 170},
    {"velmarin.004", channel_picture_width, channel_picture_rows},
    {"velmarin.005", channel_picture_width, channel_picture_rows},
    {"velmarin.006", channel_picture_width, channel_picture_rows},
    {"velmarin.007", channel_picture_width, channel_picture_rows},
    {"velmarin.008", channel_picture_width, channel_picture_rows},
    {"velmarin.009", channel_picture_width, channel_picture_rows},
    {"velmarin.010", 320, 100},
    {"velmarin.011", 320, 90},
};

constexpr uint16_t picture_bytes(uint8_t position) {
  return picture_files[position].width * picture_files[position].rows;
}

// The order the run loads them in: the curtain first, then the logo, then the rest by number.
inline constexpr uint8_t picture_load_order[picture_count] = {
    curtain_picture, logo_picture, 2, 3, 4, 5, 6, 7, 8, 9, 10};
