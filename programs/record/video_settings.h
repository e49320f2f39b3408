// What a --video file holds: the container and codec its extension names, the frame size, the
// display aspect, the rate, and the ffmpeg command line that encodes raw frames into it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "pc/pc_layout.h"
#include "platform/host/vga_timing.h"
#include "programs/look/look.h"

namespace record {

enum class VideoKind {
  lossless,  // .mkv: FFV1 in Matroska, every frame whole
  sharing,   // .mp4: H.264 yuv420p, opens in every player
  changes,   // .avi: ZMBV, lossless from the palette, codes only what changed since the last frame
};

// Frames a second as an exact reduced fraction.
struct FrameRate {
  uint64_t numerator;
  uint64_t denominator;
};
// The VGA's mode 13h: dot clock / dots a frame.
constexpr FrameRate vga_frame_rate() {
  uint64_t common = std::gcd(host::dots_per_second, host::dots_per_frame);
  return {host::dots_per_second / common, host::dots_per_frame / common};
}

// --video-size: "native" (the 320 x 200 screen itself) or an output size WxH.
struct VideoSize {
  bool native = true;
  uint32_t width = 0;
  uint32_t height = 0;
};

struct VideoSettings {
  VideoKind kind = VideoKind::lossless;
  uint32_t width = 0;  // of the encoded frames
  uint32_t height = 0;
  // The screen's picture in them: all of the frame when it is 4:3, else the largest 4:3 part of
  // it, centred between black bars, so that the pixels stay square.
  uint32_t picture_width = 0;
  uint32_t picture_height = 0;
  // Sample (pixel) aspect that makes the picture show at 4:3, as a reduced fraction.
  uint32_t aspect_x = 1;
  uint32_t aspect_y = 1;
  // The frames a second of the file: the VGA's own, or a monitor's that shows the run.
  FrameRate rate = vga_frame_rate();
  // How the picture is scaled: sharp pixels (sharp-bilinear), or drawn by the recorder in the
  // CRT look at the picture's size (.mp4 only: the lossless kinds stay exact).
  look::Look look = look::Look::sharp;
};

// Reads --video-rate: "native" (the VGA's rate) or a monitor's 60, 50 or 30 Hz. On a bad value
// returns false with a one-line reason.
bool parse_video_rate(const std::string& text, FrameRate* rate, std::string* error);

// Reads "native" or "WxH". On a bad value returns false with a one-line reason.
bool parse_video_size(const std::string& text, VideoSize* size, std::string* error);

// Reads --video-look: "sharp" or "crt". On a bad value returns false with a one-line reason.
bool parse_video_look(const std::string& text, look::Look* look, std::string* error);

// Puts `look` into resolved `settings`; false with a reason where the kind or size cannot take it
// (the CRT look: an .mp4 of a picture at least 640 x 480).
bool apply_video_look(look::Look look, VideoSettings* settings, std::string* error);

// The settings for `file` (kind from its extension) at `size` or the kind's default size:
// native for .mkv and .avi, 1440x1080 for .mp4, at the VGA's rate. Returns false with a reason for
// an unknown extension or a size the codec cannot take.
bool resolve_video_settings(const std::filesystem::path& file, std::optional<VideoSize> size,
                            VideoSettings* settings, std::string* error);

// ffmpeg's name for the kind's container. The output is a temporary name: the container cannot
// come from its extension.
const char* container_name(VideoKind kind);

// The frames as the recorder sends them to ffmpeg, in ffmpeg's name for them: for ZMBV "pal8",
// the palette indices followed by the palette (256 native-endian 0xAARRGGBB words), which keeps
// every colour exact; for FFV1 "bgr0", what it codes, so ffmpeg converts nothing; else "rgb24".
// In the CRT look the frames are the look drawn at the picture's size, "bgr0" too.
const char* input_pixel_format(VideoKind kind);
bool takes_palette_frames(VideoKind kind);
size_t input_frame_bytes(VideoKind kind);
size_t input_frame_bytes(const VideoSettings& settings);
// Writes one frame for ffmpeg, input_frame_bytes(kind) long: the screen's palette indices shown
// in the colours of `dac` (6-bit values, scaled as the dumps scale them).
void input_frame(VideoKind kind, const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                 uint8_t* out);
// The same for `settings`, input_frame_bytes(settings) long: in the CRT look, drawn.
void input_frame(const VideoSettings& settings, const uint8_t* screen,
                 const std::array<uint8_t, dac_values>& dac, uint8_t* out);

// The ffmpeg command line (argv, "ffmpeg" first) that reads 320 x 200 frames (in the CRT look,
// frames of the picture's size) on its standard input at settings.rate and writes `output` in
// `settings`, its encoder using at most `encoder_threads` threads (0: ffmpeg's choice). A segment
// `joined_later` leaves the file's finishing touches (an .mp4's index in front) to the join.
std::vector<std::string> ffmpeg_command(const VideoSettings& settings,
                                        const std::filesystem::path& output,
                                        unsigned encoder_threads = 0, bool joined_later = false);
}  // namespace record
