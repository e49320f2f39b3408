// Video kinds, sizes and the ffmpeg command line. Frames reach ffmpeg already in RGB with the
// recorder's own DAC scaling, so scaling and the YUV conversion never round a palette colour.
#include "platform/record/video_settings.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "frame/pc_layout.h"
#include "platform/host/vga_timing.h"
#include "platform/record/decimal_number.h"

namespace record {
namespace {

constexpr uint32_t max_video_side = 8192;
// The palette after a pal8 frame: 256 words of 4 bytes.
constexpr size_t palette_words_bytes = 256 * 4;
constexpr unsigned changes_key_interval = 700;
constexpr VideoSize sharing_default_size{false, 1440, 1080};

std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool parse_side(std::string_view text, uint32_t* side) {
  uint64_t value = 0;
  if (!parse_decimal(text, &value) || value == 0 || value > max_video_side)
    return false;
  *side = static_cast<uint32_t>(value);
  return true;
}

std::string size_text(uint32_t width, uint32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// The largest 4:3 picture in the frame (even-sided for H.264), and the pixel aspect that shows it
// at 4:3: (4 * height) : (3 * width). A native frame is all picture, its pixels 5:6.
void place_picture(bool native, VideoSettings* settings) {
  uint64_t width = settings->width;
  uint64_t height = settings->height;
  if (!native && width * 3 > height * 4) {
    width = height * 4 / 3;
  } else if (!native && width * 3 < height * 4) {
    height = width * 3 / 4;
  }
  if (settings->kind == VideoKind::sharing) {
    width &= ~uint64_t{1};
    height &= ~uint64_t{1};
  }
  settings->picture_width = static_cast<uint32_t>(std::max<uint64_t>(width, 1));
  settings->picture_height = static_cast<uint32_t>(std::max<uint64_t>(height, 1));
  uint64_t x = 4ull * settings->picture_height;
  uint64_t y = 3ull * settings->picture_width;
  uint64_t common = std::gcd(x, y);
  settings->aspect_x = static_cast<uint32_t>(x / common);
  settings->aspect_y = static_cast<uint32_t>(y / common);
}

std::string filter_chain(const VideoSettings& settings) {
  if (takes_palette_frames(settings.kind))
    return "setsar=" + std::to_string(settings.aspect_x) + "/" + std::to_string(settings.aspect_y);
  std::string chain = "format=rgb24";
  if (settings.picture_width != screen_width || settings.picture_height != screen_height) {
    chain += ",scale=" + std::to_string(settings.picture_width) + ":" +
             std::to_string(settings.picture_height) + ":flags=neighbor";
  }
  if (settings.picture_width != settings.width || settings.picture_height != settings.height) {
    chain += ",pad=" + std::to_string(settings.width) + ":" + std::to_string(settings.height) +
             ":" + std::to_string((settings.width - settings.picture_width) / 2) + ":" +
             std::to_string((settings.height - settings.picture_height) / 2) + ":black";
  }
  chain += ",setsar=" + std::to_string(settings.aspect_x) + "/" + std::to_string(settings.aspect_y);
  if (settings.kind == VideoKind::sharing) {
    // Limited-range BT.709 is what players assume for H.264; full chroma interpolation and
    // accurate rounding keep the colours of the palette's flat areas.
    chain +=
        ",scale=out_color_matrix=bt709:out_range=tv:flags=bicubic+accurate_rnd+full_chroma_int"
        ",format=yuv420p";
  }
  return chain;
}

}  // namespace

bool parse_video_rate(const std::string& text, FrameRate* rate, std::string* error) {
  if (text == "native") {
    *rate = vga_frame_rate();
  } else if (text == "60" || text == "50" || text == "30") {
    *rate = {std::stoull(text), 1};
  } else {
    *error = "bad video rate '" + text + "' (native, 60, 50 or 30)";
    return false;
  }
  return true;
}

bool parse_video_size(const std::string& text, VideoSize* size, std::string* error) {
  if (text == "native") {
    *size = VideoSize{};
    return true;
  }
  size_t x = text.find('x');
  VideoSize parsed{false, 0, 0};
  if (x == std::string::npos || !parse_side(std::string_view(text).substr(0, x), &parsed.width) ||
      !parse_side(std::string_view(text).substr(x + 1), &parsed.height)) {
    *error = "bad video size '" + text + "' (want native or WxH, each side 1-" +
             std::to_string(max_video_side) + ")";
    return false;
  }
  *size = parsed;
  return true;
}

bool resolve_video_settings(const std::filesystem::path& file, std::optional<VideoSize> size,
                            VideoSettings* settings, std::string* error) {
  std::string extension = lower_case(file.extension().string());
  VideoSettings result;
  if (extension == ".mkv") {
    result.kind = VideoKind::lossless;
  } else if (extension == ".mp4") {
    result.kind = VideoKind::sharing;
  } else if (extension == ".avi") {
    result.kind = VideoKind::changes;
  } else {
    *error =
        "cannot tell the video type of '" + file.string() + "' (want a .avi, .mkv or .mp4 name)";
    return false;
  }
  // ZMBV codes palette indices; a scaler would have to leave the palette.
  if (result.kind == VideoKind::changes && size && !size->native) {
    *error = "an .avi video is the screen itself (--video-size native); players scale it";
    return false;
  }
  VideoSize chosen =
      size.value_or(result.kind == VideoKind::sharing ? sharing_default_size : VideoSize{});
  result.width = chosen.native ? screen_width : chosen.width;
  result.height = chosen.native ? screen_height : chosen.height;
  // yuv420p keeps one colour sample for every 2 x 2 pixels: H.264 needs even sides.
  if (result.kind == VideoKind::sharing && (result.width % 2 != 0 || result.height % 2 != 0)) {
    *error = "an .mp4 video needs an even width and height, not " +
             size_text(result.width, result.height);
    return false;
  }
  place_picture(chosen.native, &result);
  *settings = result;
  return true;
}

bool takes_palette_frames(VideoKind kind) {
  return kind == VideoKind::changes;
}

size_t input_frame_bytes(VideoKind kind) {
  return takes_palette_frames(kind) ? screen_bytes + palette_words_bytes : screen_bytes * 3;
}

std::vector<std::string> ffmpeg_command(const VideoSettings& settings,
                                        const std::filesystem::path& output,
                                        unsigned encoder_threads) {
  const FrameRate& rate = settings.rate;
  std::vector<std::string> command = {
      "ffmpeg",
      "-nostdin",
      "-hide_banner",
      "-loglevel",
      "error",
      "-f",
      "rawvideo",
      "-pixel_format",
      takes_palette_frames(settings.kind) ? "pal8" : "rgb24",
      "-video_size",
      size_text(screen_width, screen_height),
      "-framerate",
      std::to_string(rate.numerator) + "/" + std::to_string(rate.denominator),
      "-i",
      "pipe:0",
      "-vf",
      filter_chain(settings)};
  if (encoder_threads > 0)
    command.insert(command.end(), {"-threads", std::to_string(encoder_threads)});
  if (settings.kind == VideoKind::changes) {
    // A key frame every ten seconds or so keeps seeking quick at a few per cent of the size; zlib
    // at its strongest costs little on frames that change in a few blocks.
    command.insert(command.end(),
                   {"-c:v", "zmbv", "-keyint_min", std::to_string(changes_key_interval),
                    "-compression_level", "9", "-f", "avi"});
  } else if (settings.kind == VideoKind::lossless) {
    // Every frame a key frame with slice checksums: the archival settings of FFV1 version 3.
    command.insert(command.end(), {"-c:v", "ffv1", "-level", "3", "-g", "1", "-slicecrc", "1",
                                   "-pix_fmt", "bgr0", "-f", "matroska"});
  } else {
    // A low constant rate factor and the animation tuning keep the letters' edges sharp.
    command.insert(command.end(), {"-c:v",
                                   "libx264",
                                   "-preset",
                                   "medium",
                                   "-tune",
                                   "animation",
                                   "-crf",
                                   "14",
                                   "-pix_fmt",
                                   "yuv420p",
                                   "-colorspace",
                                   "bt709",
                                   "-color_primaries",
                                   "bt709",
                                   "-color_trc",
                                   "bt709",
                                   "-color_range",
                                   "tv",
                                   "-movflags",
                                   "+faststart",
                                   "-f",
                                   "mp4"});
  }
  command.insert(command.end(), {"-y", output.string()});
  return command;
}

}  // namespace record
