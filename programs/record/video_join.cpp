// The join is spawned in the video's folder and names the segments by their bare names, so that
// no folder in the path has to survive the list's quoting.
#include "programs/record/video_join.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "files/full_write.h"
#include "programs/record/video_encoder.h"

namespace record {
namespace {

// ffmpeg's AVI writer gives a ZMBV stream of palette frames 24 bits a pixel in its bitmap header,
// as it does every video it has no depth for, and then refuses to copy such a stream into another
// AVI: the join could not take the segments. Their header is set to the 8 bits they hold, which
// is what ZMBV decoders go by anyway (each key frame says its own depth).
bool mark_palette_depth(const std::filesystem::path& segment) {
  int descriptor = open(segment.c_str(), O_RDWR | O_CLOEXEC);
  if (descriptor < 0)
    return false;
  char header[4096];
  ssize_t got = pread(descriptor, header, sizeof header, 0);
  bool marked = false;
  std::string_view text(header, got > 0 ? static_cast<size_t>(got) : 0);
  // "strf", its size, then the bitmap header: size 4, width 4, height 4, planes 2, depth 2, codec.
  size_t format = text.find("strf");
  constexpr size_t depth_at = 8 + 14;
  if (text.starts_with("RIFF") && format != std::string_view::npos &&
      format + depth_at + 6 <= text.size() && text.substr(format + depth_at + 2, 4) == "ZMBV") {
    const char depth[2] = {8, 0};
    marked = pwrite(descriptor, depth, 2, static_cast<off_t>(format + depth_at)) == 2;
  }
  return close(descriptor) == 0 && marked;
}

// Writes to a pipe whose reader may have ended, without letting SIGPIPE end this process: the
// signal is held back for the write and a SIGPIPE it raised is taken, so the failure shows as
// EPIPE and the process's own disposition is never changed.
bool write_held_from_sigpipe(int descriptor, const std::string& text) {
  sigset_t pipe_signal;
  sigset_t before;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipe_signal, &before);
  bool written =
      files::write_fully(descriptor, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!written && errno == EPIPE) {
    timespec now{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &now);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return written;
}

}  // namespace

std::vector<std::string> ffmpeg_join_command(const VideoSettings& settings,
                                             const std::filesystem::path& output) {
  std::vector<std::string> command = {
      "ffmpeg",    "-nostdin", "-hide_banner", "-loglevel", "error", "-protocol_whitelist",
      "pipe,file", "-f",       "concat",       "-safe",     "0",     "-i",
      "pipe:0",    "-map",     "0:v",          "-c",        "copy"};
  if (settings.kind == VideoKind::sharing)
    command.insert(command.end(), {"-movflags", "+faststart"});
  command.insert(command.end(), {"-f", container_name(settings.kind), "-y", output.string()});
  return command;
}

std::string concat_list(const std::vector<JoinedFile>& files, FrameRate rate) {
  auto microseconds = [&](uint64_t frames) {
    unsigned __int128 top = static_cast<unsigned __int128>(frames) * rate.denominator * 1000000;
    return static_cast<uint64_t>((top + rate.numerator / 2) / rate.numerator);
  };
  std::string list = "ffconcat version 1.0\n";
  uint64_t frames_before = 0;
  for (const JoinedFile& file : files) {
    uint64_t duration = microseconds(frames_before + file.frames) - microseconds(frames_before);
    frames_before += file.frames;
    char seconds[48];
    std::snprintf(seconds, sizeof seconds, "%llu.%06llu",
                  static_cast<unsigned long long>(duration / 1000000),
                  static_cast<unsigned long long>(duration % 1000000));
    std::string quoted;
    for (char c : file.name)
      quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    list += "file 'file:" + quoted + "'\nduration " + seconds + "\n";
  }
  return list;
}

std::vector<std::string> ffprobe_count_command(const std::filesystem::path& file) {
  return {"ffprobe",
          "-v",
          "error",
          "-select_streams",
          "v:0",
          "-count_packets",
          "-show_entries",
          "stream=nb_read_packets",
          "-of",
          "default=noprint_wrappers=1:nokey=1",
          "file:" + file.string()};
}

bool join_segments(const VideoSettings& settings, const std::filesystem::path& folder,
                   const std::vector<JoinedFile>& files, const std::filesystem::path& output,
                   FrameRate rate, std::string* reason) {
  for (const JoinedFile& file : files) {
    if (takes_palette_frames(settings.kind) && !mark_palette_depth(folder / file.name)) {
      *reason = "ffmpeg wrote no AVI header";
      return false;
    }
  }
  VideoEncoder joiner;
  if (!joiner.start(ffmpeg_join_command(settings, output), folder, reason))
    return false;
  // The list is small: the pipe takes it whole while ffmpeg starts.
  bool sent = write_held_from_sigpipe(joiner.input(), concat_list(files, rate));
  if (!joiner.wait(reason))
    return false;
  if (!sent)
    *reason = "ffmpeg did not take the join's list";
  return sent;
}

bool count_video_frames(const std::filesystem::path& file, uint64_t* frames, std::string* reason) {
  std::FILE* output = std::tmpfile();
  if (!output) {
    *reason = "cannot start ffprobe: " + std::string(std::strerror(errno));
    return false;
  }
  VideoEncoder probe;
  bool probed = probe.start(ffprobe_count_command(file), "", reason, output) && probe.wait(reason);
  unsigned long long counted = 0;
  std::rewind(output);
  if (std::fscanf(output, "%llu", &counted) != 1)
    counted = 0;
  std::fclose(output);
  *frames = counted;
  return probed;
}

}  // namespace record
