// Video kinds, sizes and the ffmpeg command line. Frames reach ffmpeg already in RGB with the
// recorder's own DAC scaling, so scaling and the YUV conversion never round a palette colour.
#include "programs/record/video_settings.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "frame/pc_layout.h"
#include "platform/host/vga_timing.h"
#include "programs/record/decimal_number.h"

namespace record {
namespace {

constexpr uint32_t max_video_side = 8192;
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

FrameRate vga_frame_rate() {
  uint64_t common = std::gcd(host::dots_per_second, host::dots_per_frame);
  return {host::dots_per_second / common, host::dots_per_frame / common};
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
  } else {
    *error = "cannot tell the video type of '" + file.string() + "' (want a .mkv or .mp4 name)";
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

std::vector<std::string> ffmpeg_command(const VideoSettings& settings,
                                        const std::filesystem::path& output) {
  FrameRate rate = vga_frame_rate();
  std::vector<std::string> command = {
      "ffmpeg",
      "-nostdin",
      "-hide_banner",
      "-loglevel",
      "error",
      "-f",
      "rawvideo",
      "-pixel_format",
      "rgb24",
      "-video_size",
      size_text(screen_width, screen_height),
      "-framerate",
      std::to_string(rate.numerator) + "/" + std::to_string(rate.denominator),
      "-i",
      "pipe:0",
      "-vf",
      filter_chain(settings)};
  if (settings.kind == VideoKind::lossless) {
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
