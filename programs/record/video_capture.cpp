// The workers are forked from inside the run's retrace hook, so each starts with the machine, the
// demo's records and the keys to come exactly as this process has them. A worker never returns
// to the run's end: it leaves by _exit, so nothing of its parent's (the trace, the dumps, standard
// output's buffer) is written twice. It ignores SIGPIPE, so an ffmpeg that ends early shows as a
// failed write; this process leaves SIGPIPE as it found it.
#include "programs/record/video_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "files/full_write.h"
#include "files/whole_file.h"
#include "programs/record/interrupt_guard.h"
#include "programs/record/video_join.h"

namespace record {
namespace {

// How often the progress line moves while the segments are encoded.
constexpr int progress_poll_ms = 50;

// A segment's temporary is named in the join's list, which takes one file name a line: the
// characters that could break a line or a quote become '_'.
std::filesystem::path listable(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  for (char& c : name) {
    // The cast matters: where char is signed, the bytes of a UTF-8 character are negative and
    // would pass for control characters. As it stands they are kept, and "it's.mp4" becomes
    // "it_s.mp4".
    if (static_cast<unsigned char>(c) < 0x20 || c == '\'' || c == '\\' || c == 0x7F)
      c = '_';
  }
  return file.parent_path() / name;
}

// Decimal units, not powers of two: 999 gives "999 bytes", 1500 gives "1.5 KB" and 2500000 gives
// "2.5 MB".
std::string size_text(uintmax_t bytes) {
  char text[32];
  if (bytes < 1000)
    std::snprintf(text, sizeof text, "%ju bytes", bytes);
  else if (bytes < 1000000)
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1e3);
  else if (bytes < 1000000000)
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  else
    std::snprintf(text, sizeof text, "%.2f GB", static_cast<double>(bytes) / 1e9);
  return text;
}

// Reaps `child` if it has ended; true then, with its status.
bool ended(pid_t child, int* status) {
  pid_t waited;
  do {
    waited = waitpid(child, status, WNOHANG);
  } while (waited < 0 && errno == EINTR);
  // waitpid returns 0 while the child still runs. An error other than EINTR, such as ECHILD,
  // counts as ended, so a polling caller does not wait forever for a child it cannot reap;
  // `status` then keeps the caller's value.
  return waited == child || waited < 0;
}

void stop_process(pid_t child) {
  kill(child, SIGKILL);
  // SIGKILL cannot be caught, so this blocking wait ends soon; it also reaps the child, which is
  // forgotten only after that.
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  forget_child(child);
}

}  // namespace

VideoCapture::~VideoCapture() {
  // A worker holds copies of the parent's process ids and file names; abandoning from there would
  // kill the parent's encoders and delete its files.
  if (!in_worker())
    abandon();
}

// Makes the temporaries, the shared reports and one running encoder for each segment, but forks no
// worker: that waits for each segment's first retrace. A failure after the first temporary exists
// goes through abandon(), which undoes whatever was made so far.
bool VideoCapture::start(const VideoSettings& settings, const std::filesystem::path& file,
                         const VideoTimeline& timeline, unsigned segments, std::string* error) {
  started_ = std::chrono::steady_clock::now();
  settings_ = settings;
  file_ = file;
  timeline_ = timeline;
  struct stat existing {};
  // A name that does not exist yet passes. The finished video is renamed onto this name, which
  // would put a regular file in the place of a device or pipe.
  if (stat(file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    *error = failure(S_ISDIR(existing.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    return false;
  }
  guard_interrupts();
  InterruptsHeld held;  // until every temporary and encoder is guarded
  std::vector<VideoSegment> pieces = split_into_segments(timeline.frames(), segments);
  // A single segment is encoded straight into temporary_ and needs no join.
  bool joined = pieces.size() > 1;
  int descriptor = files::create_temporary_beside(file, &temporary_, error);
  if (descriptor < 0)
    return false;
  close(descriptor);  // ffmpeg opens it by name
  guard_file(temporary_);
  // Workers are forked later, and their writes to ordinary memory would stay in their own copies;
  // a shared mapping lets this process read their progress and errors.
  void* shared = mmap(nullptr, sizeof(Report) * pieces.size(), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    *error = failure(std::strerror(errno));
    abandon();
    return false;
  }
  reports_ = static_cast<Report*>(shared);
  reports_bytes_ = sizeof(Report) * pieces.size();
  // The processors are divided among the encoders: 8 cores and 3 segments give 2 threads each,
  // while 2 cores and 4 segments would give 0 and are raised to 1.
  unsigned threads = std::max(1u, usable_cores() / static_cast<unsigned>(pieces.size()));
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto part = std::make_unique<Part>();
    part->frames = pieces[i];
    part->first_retrace = timeline.retrace_of(pieces[i].first);
    // The mapping is raw memory, so each report is constructed in place. An error of 0 means that
    // the worker gave no reason.
    new (&reports_[i]) Report{{0}, {0}};
    // Stored before its temporary and encoder exist, so that abandon() finds the part if either of
    // them fails.
    parts_.push_back(std::move(part));
    Part& added = *parts_.back();
    if (joined) {
      char tag[32];
      std::snprintf(tag, sizeof tag, "part%02zu", i + 1);
      descriptor = files::create_temporary_beside(listable(file), &added.temporary, error, tag);
      if (descriptor < 0) {
        abandon();
        return false;
      }
      close(descriptor);
      guard_file(added.temporary);
    } else {
      added.temporary = temporary_;
    }
    if (!added.encoder.start(ffmpeg_command(settings, added.temporary, threads, joined), "",
                             error)) {
      abandon();
      return false;
    }
    added.encoder_running = true;
  }
  // One buffer for a raw input frame; each worker gets its own copy of it through fork.
  frame_bytes_.resize(input_frame_bytes(settings.kind));
  return true;
}

// Runs in both kinds of process. The parent only forks the workers that are due; a worker goes on
// running the demo and feeds its own segment's frames to its encoder.
void VideoCapture::retrace_started(uint64_t frame, const uint8_t* screen,
                                   const std::array<uint8_t, dac_values>& dac) {
  // A loop, because several segments can begin at the same retrace. A new worker leaves it at
  // once, since in_worker() is then true.
  while (!in_worker() && next_fork_ < parts_.size() && parts_[next_fork_]->first_retrace == frame) {
    fork_worker(next_fork_++);
  }
  if (!in_worker())
    return;
  Part& part = *parts_[worker_];
  // The timeline may give one retrace several video frames or none: if frames 10 and 11 both fall
  // on this retrace the picture is sent twice, and if the next frame falls later nothing is sent.
  while (next_frame_ < part.frames.end && timeline_.retrace_of(next_frame_) == frame) {
    input_frame(settings_.kind, screen, dac, frame_bytes_.data());
    if (!files::write_fully(part.encoder.input(), frame_bytes_.data(), frame_bytes_.size()))
      worker_failed(errno != 0 ? errno : EIO);
    ++next_frame_;
    // Counts within the segment: in one that starts at frame 100, sending frame 149 makes
    // next_frame_ 150 and the count 50. Relaxed order is enough, as the figure only drives the
    // progress display.
    reports_[worker_].sent.store(next_frame_ - part.frames.first, std::memory_order_relaxed);
  }
  // Exiting closes the worker's end of the pipe, which is how ffmpeg learns that its input is
  // complete.
  if (next_frame_ == part.frames.end)
    _exit(0);
}

// Returns in both processes: the parent carries on with the run, and the child returns into the
// same retrace hook as the worker for `index`.
void VideoCapture::fork_worker(size_t index) {
  Part& part = *parts_[index];
  InterruptsHeld held;  // until the worker is guarded; in the worker, until it has let go
  pid_t child = fork();
  if (child == 0) {
    worker_ = static_cast<int>(index);
    next_frame_ = part.frames.first;
    release_interrupts();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    // The worker inherits the pipes of segments not yet begun. An ffmpeg sees the end of its input
    // only when every copy of the write end is closed, so a copy kept here would hold up another
    // encoder.
    for (size_t other = 0; other < parts_.size(); ++other) {
      if (other != index && parts_[other]->encoder.input() >= 0)
        close(parts_[other]->encoder.input());
    }
    return;
  }
  if (child < 0) {
    // The run itself goes on; wait_for_parts() finds this problem and reports it.
    part.problem = std::string("cannot start a worker: ") + std::strerror(errno);
  } else {
    guard_child(child);
    part.worker = child;
    part.worker_running = true;
  }
  // The parent's copy must go too, or the encoder would never see its input end. If the fork
  // failed, this ends the encoder's input at once.
  part.encoder.close_input();
}

void VideoCapture::worker_failed(int reason) {
  // Stored before the exit, so the reason is there by the time the parent has reaped this process.
  reports_[worker_].error.store(reason);
  _exit(1);
}

// For a worker whose run ends early. One that sent its last frame has already exited in
// retrace_started(), so getting here means frames are missing and counts as a failure.
void VideoCapture::end_worker() {
  worker_failed(ESRCH);
}

std::string VideoCapture::failure(const std::string& reason) const {
  return "cannot write the video " + file_.string() + ": " + reason;
}

// Polls the workers and encoders until none is left running, even after a failure, so that each is
// reaped before this returns.
bool VideoCapture::wait_for_parts(ProgressLine* progress, std::string* error) {
  bool failed = false;
  for (;;) {
    bool running = false;
    uint64_t sent = 0;
    for (size_t i = 0; i < parts_.size(); ++i) {
      Part& part = *parts_[i];
      int status = 0;
      if (part.worker_running && ended(part.worker, &status)) {
        part.worker_running = false;
        forget_child(part.worker);
        // The reason left in the report is preferred; the exit status is used only when the worker
        // left none, for instance because a signal killed it.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
          int reason = reports_[i].error.load();
          part.problem = reason == EPIPE ? "ffmpeg stopped taking frames before the end"
                         : reason != 0   ? std::string(std::strerror(reason))
                         : WIFSIGNALED(status)
                             ? "a worker was killed by signal " + std::to_string(WTERMSIG(status))
                             : "a worker failed";
        }
      }
      if (part.encoder_running && ended(part.encoder.child(), &status)) {
        part.encoder_running = false;
        std::string said;
        if (!part.encoder.judge(status, &said))
          part.problem = said;  // ffmpeg's own reason comes before the worker's
      }
      failed = failed || !part.problem.empty();
      running = running || part.worker_running || part.encoder_running;
      sent += reports_[i].sent.load(std::memory_order_relaxed);
    }
    if (progress && sent >= timeline_.frames())
      progress->stage("the encoders finishing");
    else if (progress)
      progress->update(sent);
    if (failed) {
      // The other workers' frames are of no use now; their encoders end with their input.
      for (const auto& part : parts_) {
        if (part->worker_running) {
          stop_process(part->worker);
          // stop_process() has already reaped it, so later passes skip this worker and its killing
          // is not recorded as a problem.
          part->worker_running = false;
        }
      }
    }
    if (!running)
      break;
    // With no descriptors to watch, poll is simply a sleep between passes.
    poll(nullptr, 0, progress_poll_ms);
  }
  // The message comes from the first failed segment in video order, which need not be the one that
  // failed first.
  for (const auto& part : parts_) {
    if (!part->problem.empty()) {
      *error = failure(part->problem);
      return false;
    }
  }
  return true;
}

bool VideoCapture::join(std::string* error) {
  std::vector<JoinedFile> files;
  // Listed in segment order, which is the order of the frames in the video.
  for (const auto& part : parts_)
    files.push_back({part->temporary.filename().string(), part->frames.end - part->frames.first});
  // A bare name such as "clip.mp4" has an empty parent path, which stands for the current folder.
  std::filesystem::path folder = file_.parent_path().empty() ? "." : file_.parent_path();
  std::string reason;
  if (join_segments(settings_, folder, files, temporary_.filename(), timeline_.rate, &reason))
    return true;
  *error = reason.starts_with("cannot run") ? reason : failure(reason);
  return false;
}

// An ffmpeg may end with status 0 and have written nothing: the file must hold every frame.
bool VideoCapture::count_frames(std::string* error) {
  uint64_t counted = 0;
  std::string reason;
  if (!count_video_frames(temporary_, &counted, &reason)) {
    *error = reason.starts_with("cannot run") ? reason : failure("ffmpeg wrote no video");
    return false;
  }
  if (counted == timeline_.frames())
    return true;
  *error = failure(counted == 0 ? "ffmpeg wrote no video"
                                : "ffmpeg wrote " + std::to_string(counted) + " of its " +
                                      std::to_string(timeline_.frames()) + " frames");
  return false;
}

// Brings the video to a complete, synced file still under its temporary name; name_file() must
// follow to give it the final one. Without a started video there is nothing to do and it succeeds.
bool VideoCapture::finish(ProgressLine* progress, std::string* error) {
  if (!running())
    return true;
  // A segment without a worker means the run ended before that segment's first retrace.
  if (next_fork_ < parts_.size()) {
    bool begun = next_fork_ > 0;
    abandon();
    if (!begun)
      return true;  // a run that never reached the clip (a picture failed to load) has no video
    *error = failure("the recorder stopped before the video's last frame");
    return false;
  }
  bool done = wait_for_parts(progress, error);
  if (done && parts_.size() > 1) {
    if (progress)
      progress->stage("joining " + std::to_string(parts_.size()) + " segments");
    done = join(error);
  }
  if (done && progress)
    progress->stage("checking that the video holds every frame");
  // The && skips the count after an earlier failure, so that step's message in `error` is kept.
  done = done && count_frames(error);
  if (done) {
    // ffmpeg wrote the file through its own descriptor, so it is reopened here to be synced before
    // the rename can replace an older video.
    int descriptor = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    std::string reason;
    done = descriptor >= 0 ? files::sync_and_close(descriptor, file_, &reason) : false;
    // Only the text after the last ": " is kept, because failure() puts its own beginning in
    // front.
    if (!done)
      *error =
          failure(descriptor >= 0 ? reason.substr(reason.rfind(": ") + 2) : std::strerror(errno));
  }
  if (!done) {
    abandon();
    return false;
  }
  for (const auto& part : parts_) {
    // A lone segment's temporary is temporary_ itself, the finished video, and must stay.
    if (part->temporary != temporary_) {
      files::discard(part->temporary);
      forget_file(part->temporary);
    }
  }
  finished_ = true;
  return true;
}

// The last step, after a successful finish(); without a finished video it does nothing and leaves
// `closing` alone.
bool VideoCapture::name_file(std::string* error, std::string* closing) {
  if (!finished_)
    return true;
  finished_ = false;
  std::error_code size_failure;
  // Read before the rename, while the file still has this name.
  uintmax_t bytes = std::filesystem::file_size(temporary_, size_failure);
  if (!files::replace_with(temporary_, file_, error)) {
    forget_file(temporary_);
    temporary_.clear();
    abandon();
    return false;
  }
  forget_file(temporary_);
  temporary_.clear();
  // Measured from start(), so it covers the run as well as the encoding, joining and checking.
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  char taken[32];
  std::snprintf(taken, sizeof taken, "%.1f s", seconds);
  *closing = "wrote " + file_.string() + ": " + std::to_string(timeline_.frames()) +
             (timeline_.frames() == 1 ? " frame, " : " frames, ") + size_text(bytes) + " in " +
             taken;
  // With the parts and temporary_ cleared, the destructor's abandon() finds nothing to remove.
  parts_.clear();
  release_reports();
  return true;
}

// May be called repeatedly, as the pointer is cleared. The workers must be finished or stopped
// first, since they write to this memory.
void VideoCapture::release_reports() {
  if (reports_)
    munmap(reports_, reports_bytes_);
  reports_ = nullptr;
  reports_bytes_ = 0;
}

// Stops each worker, then its encoder, and only then removes the file the encoder was writing. It
// clears what it releases, so a later call, such as the destructor's, does no harm.
void VideoCapture::abandon() {
  for (const auto& part : parts_) {
    if (part->worker_running)
      stop_process(part->worker);
    part->worker_running = false;
    part->encoder.stop();
    part->encoder_running = false;
    if (!part->temporary.empty()) {
      std::error_code ignored;
      std::filesystem::remove(part->temporary, ignored);
      forget_file(part->temporary);
    }
  }
  if (!temporary_.empty()) {
    std::error_code ignored;
    // With a single segment the loop above has already removed this same file; the error from the
    // second removal is ignored.
    std::filesystem::remove(temporary_, ignored);
    forget_file(temporary_);
    temporary_.clear();
  }
  release_reports();
  parts_.clear();
}

}  // namespace record
