// Video kinds, sizes and the ffmpeg command line. Frames reach ffmpeg already in RGB with the
// recorder's own DAC scaling, so scaling and the YUV conversion never round a palette colour.
#include "programs/record/video_settings.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <numeric>

#include "files/indexed_png.h"
#include "pc/pc_layout.h"
#include "platform/host/vga_dac.h"
#include "platform/host/vga_timing.h"
#include "programs/frontend/decimal_number.h"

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
  if (!frontend::parse_decimal(text, &value) || value == 0 || value > max_video_side)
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
  // Limited-range BT.709 is what players assume for H.264. Each screen pixel is converted once,
  // before it is repeated: the same colours at a quarter of the cost of converting the scaled
  // frame, and the chroma is then averaged over each 2 x 2 block with accurate rounding.
  std::string chain = settings.kind == VideoKind::sharing
                          ? "scale=out_color_matrix=bt709:out_range=tv:flags=accurate_rnd+"
                            "full_chroma_int,format=yuv444p"
                          : std::string("format=") + input_pixel_format(settings.kind);
  // Sharp-bilinear: repeated pixels to the largest whole multiple, then one smooth step, so that
  // every screen pixel is as wide and as tall as the others. The CRT look comes drawn already.
  bool drawn = settings.look == look::Look::crt;
  uint32_t whole_width = look::whole_multiple(settings.picture_width, screen_width) * screen_width;
  uint32_t whole_height =
      look::whole_multiple(settings.picture_height, screen_height) * screen_height;
  if (!drawn && (whole_width != screen_width || whole_height != screen_height)) {
    chain += ",scale=" + std::to_string(whole_width) + ":" + std::to_string(whole_height) +
             ":flags=neighbor";
  }
  if (!drawn &&
      (whole_width != settings.picture_width || whole_height != settings.picture_height)) {
    chain += ",scale=" + std::to_string(settings.picture_width) + ":" +
             std::to_string(settings.picture_height) + ":flags=bilinear+accurate_rnd";
  }
  if (settings.picture_width != settings.width || settings.picture_height != settings.height) {
    chain += ",pad=" + std::to_string(settings.width) + ":" + std::to_string(settings.height) +
             ":" + std::to_string((settings.width - settings.picture_width) / 2) + ":" +
             std::to_string((settings.height - settings.picture_height) / 2) + ":black";
  }
  chain += ",setsar=" + std::to_string(settings.aspect_x) + "/" + std::to_string(settings.aspect_y);
  if (settings.kind == VideoKind::sharing)
    chain += ",scale=flags=area+accurate_rnd,format=yuv420p";
  return chain;
}

}  // namespace

const char* container_name(VideoKind kind) {
  switch (kind) {
    case VideoKind::lossless:
      return "matroska";
    case VideoKind::sharing:
      return "mp4";
    case VideoKind::changes:
      return "avi";
  }
  return "";
}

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

const char* input_pixel_format(VideoKind kind) {
  switch (kind) {
    case VideoKind::changes:
      return "pal8";
    case VideoKind::lossless:
      return "bgr0";
    case VideoKind::sharing:
      return "rgb24";
  }
  return "";
}

bool parse_video_look(const std::string& text, look::Look* look, std::string* error) {
  if (look::parse_look(text, look))
    return true;
  *error = "bad video look '" + text + "' (sharp or crt)";
  return false;
}

bool apply_video_look(look::Look look, VideoSettings* settings, std::string* error) {
  if (look == look::Look::crt && settings->kind != VideoKind::sharing) {
    *error = "--video-look crt is for an .mp4; an .avi or .mkv keeps the screen exact";
    return false;
  }
  // Below 640 x 480 the 400 lines have fewer than 1.2 rows each: no lines to see.
  if (look == look::Look::crt &&
      (settings->picture_width < 640 || settings->picture_height < 480)) {
    *error = "--video-look crt needs a picture of at least 640x480";
    return false;
  }
  settings->look = look;
  return true;
}

size_t input_frame_bytes(const VideoSettings& settings) {
  if (settings.look == look::Look::crt)
    return size_t{settings.picture_width} * settings.picture_height * 4;
  return input_frame_bytes(settings.kind);
}

void input_frame(const VideoSettings& settings, const uint8_t* screen,
                 const std::array<uint8_t, dac_values>& dac, uint8_t* out) {
  if (settings.look != look::Look::crt) {
    input_frame(settings.kind, screen, dac, out);
    return;
  }
  // One renderer a process keeps its tables from frame to frame.
  static look::LookRenderer renderer;
  renderer.set_grille(false);
  renderer.render(look::Look::crt, screen, dac, static_cast<int>(settings.picture_width),
                  static_cast<int>(settings.picture_height), reinterpret_cast<uint32_t*>(out),
                  size_t{settings.picture_width} * 4);
}

size_t input_frame_bytes(VideoKind kind) {
  if (takes_palette_frames(kind))
    return screen_bytes + palette_words_bytes;
  return screen_bytes * (kind == VideoKind::lossless ? 4 : 3);
}

void input_frame(VideoKind kind, const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                 uint8_t* out) {
  std::array<uint8_t, dac_values> colours = host::dac_palette_8bit(dac);
  if (takes_palette_frames(kind)) {
    std::copy_n(screen, screen_bytes, out);
    for (size_t i = 0; i < 256; ++i) {
      uint32_t word = 0xFF000000u | uint32_t{colours[i * 3]} << 16 |
                      uint32_t{colours[i * 3 + 1]} << 8 | colours[i * 3 + 2];
      std::memcpy(out + screen_bytes + i * 4, &word, 4);
    }
    return;
  }
  if (kind == VideoKind::lossless) {
    for (size_t i = 0; i < screen_bytes; ++i, out += 4) {
      const uint8_t* colour = &colours[screen[i] * 3];
      out[0] = colour[2];
      out[1] = colour[1];
      out[2] = colour[0];
      out[3] = 0;
    }
    return;
  }
  for (size_t i = 0; i < screen_bytes; ++i, out += 3) {
    const uint8_t* colour = &colours[screen[i] * 3];
    out[0] = colour[0];
    out[1] = colour[1];
    out[2] = colour[2];
  }
}

namespace {

// Frames this tall are the upload copy's size (2880 x 2160, a 4K frame's height) or more.
constexpr uint32_t upload_rows = 2160;

}  // namespace

std::vector<std::string> ffmpeg_command(const VideoSettings& settings,
                                        const std::filesystem::path& output,
                                        unsigned encoder_threads, bool joined_later) {
  const FrameRate& rate = settings.rate;
  bool drawn = settings.look == look::Look::crt;
  std::vector<std::string> command = {
      "ffmpeg",
      "-nostdin",
      "-hide_banner",
      "-loglevel",
      "error",
      "-f",
      "rawvideo",
      "-pixel_format",
      drawn ? "bgr0" : input_pixel_format(settings.kind),
      "-video_size",
      drawn ? size_text(settings.picture_width, settings.picture_height)
            : size_text(screen_width, screen_height),
      "-framerate",
      std::to_string(rate.numerator) + "/" + std::to_string(rate.denominator),
      "-i",
      "pipe:0",
      "-vf",
      filter_chain(settings)};
  // ZMBV codes on one thread and refuses the option.
  if (encoder_threads > 0 && settings.kind != VideoKind::changes)
    command.insert(command.end(), {"-threads", std::to_string(encoder_threads)});
  if (settings.kind == VideoKind::changes) {
    // A key frame every ten seconds or so keeps seeking quick at a few per cent of the size; zlib
    // at its strongest costs little on frames that change in a few blocks.
    command.insert(command.end(),
                   {"-c:v", "zmbv", "-keyint_min", std::to_string(changes_key_interval),
                    "-compression_level", "9"});
  } else if (settings.kind == VideoKind::lossless) {
    // Every frame a key frame with slice checksums: the archival settings of FFV1 version 3.
    command.insert(command.end(), {"-c:v", "ffv1", "-level", "3", "-g", "1", "-slicecrc", "1",
                                   "-pix_fmt", "bgr0"});
  } else {
    // A low constant rate factor keeps the letters' edges sharp. Up to 1080 rows, the veryfast
    // preset with the animation tuning: 0.6 of medium's time for 4% more bytes. From 2160 rows,
    // the upload copy, x264's cost follows the pixels and only ultrafast keeps two processors at
    // real time; measured on the run's own frames it is also closer to them (SSIM) at the same
    // rate factor, for three times the bytes, which a site codes again anyway (docs/video.md).
    const bool upload_size = settings.height >= upload_rows;
    command.insert(command.end(),
                   {"-c:v", "libx264", "-preset", upload_size ? "ultrafast" : "veryfast"});
    if (!upload_size)
      command.insert(command.end(), {"-tune", "animation"});
    command.insert(command.end(),
                   {"-crf", "14", "-pix_fmt", "yuv420p", "-colorspace", "bt709", "-color_primaries",
                    "bt709", "-color_trc", "bt709", "-color_range", "tv"});
    if (!joined_later)
      command.insert(command.end(), {"-movflags", "+faststart"});
  }
  command.insert(command.end(), {"-f", container_name(settings.kind), "-y", output.string()});
  return command;
}

}  // namespace record
