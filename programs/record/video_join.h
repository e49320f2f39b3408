// Putting a video's segments together without coding them again, and counting the frames a
// finished file holds: ffmpeg's concat demuxer and ffprobe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/record/video_settings.h"

namespace record {

// The ffmpeg command that reads a concat list on its standard input (see concat_list) and copies
// the segments' frames one after the other into `output`, without coding them again.
std::vector<std::string> ffmpeg_join_command(const VideoSettings& settings,
                                             const std::filesystem::path& output);

// One segment for the join: its file's name in the join's folder and its frames.
struct JoinedFile {
  std::string name;
  uint64_t frames;
};
// The concat list for the join. Each file's duration is given so that every segment starts at
// exactly its first frame's time at `rate`: ffmpeg counts them in microseconds, so each is the
// difference of two rounded start times and the rounding never adds up along the list.
std::string concat_list(const std::vector<JoinedFile>& files, FrameRate rate);

// Joins `files` (names in `folder`, in order) into `output` (a name in `folder`). False with a
// one-line reason: "cannot run ffmpeg: ..." or ffmpeg's own ("ffmpeg exited with status 1 (...)").
bool join_segments(const VideoSettings& settings, const std::filesystem::path& folder,
                   const std::vector<JoinedFile>& files, const std::filesystem::path& output,
                   FrameRate rate, std::string* reason);

// The frames `file` holds, as ffprobe counts its packets. False with a one-line reason when
// ffprobe cannot run or cannot read the file.
bool count_video_frames(const std::filesystem::path& file, uint64_t* frames, std::string* reason);

// The ffprobe command that counts the packets of the first video stream of `file`: the frames
// the file holds, as one number on standard output.
std::vector<std::string> ffprobe_count_command(const std::filesystem::path& file);

}  // namespace record
