// What a --video file holds: the container and codec its extension names, the frame size, the
// display aspect, and the ffmpeg command line that encodes raw RGB frames into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace record {

enum class VideoKind {
  lossless,  // .mkv: FFV1 in Matroska, the archival copy
  sharing,   // .mp4: H.264 yuv420p, opens in every player
};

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
};

// Frames a second of the VGA's mode 13h as an exact reduced fraction (dot clock / dots a frame).
struct FrameRate {
  uint64_t numerator;
  uint64_t denominator;
};
FrameRate vga_frame_rate();

// Reads "native" or "WxH". On a bad value returns false with a one-line reason.
bool parse_video_size(const std::string& text, VideoSize* size, std::string* error);

// The settings for `file` (kind from its extension) at `size` or the kind's default size:
// native for .mkv, 1440x1080 for .mp4. Returns false with a reason for an unknown extension or
// a size the codec cannot take.
bool resolve_video_settings(const std::filesystem::path& file, std::optional<VideoSize> size,
                            VideoSettings* settings, std::string* error);

// The ffmpeg command line (argv, "ffmpeg" first) that reads 320 x 200 rgb24 frames on its
// standard input at the VGA rate and writes `output` in `settings`.
std::vector<std::string> ffmpeg_command(const VideoSettings& settings,
                                        const std::filesystem::path& output);

}  // namespace record
