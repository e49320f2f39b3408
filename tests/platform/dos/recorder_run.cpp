/*
 * Plays the whole demo on a virtual PC inside the calling process, with a recording attached, and
 * returns what the run left behind. The recording installs its hooks first; the retrace hook is
 * then wrapped so that each frame is summed before the recorder acts on it. Printed text goes to
 * temporary streams, read back once the run is over.
 */
#include "tests/platform/dos/recorder_run.h"

#include <cstdio>
#include <memory>

#include "pc/pc_layout.h"
#include "platform/host/virtual_pc.h"
#include "programs/frontend/demo_run.h"
#include "programs/record/record_options.h"
#include "programs/record/recording.h"

namespace dosbox_session {

namespace {

std::string read_stream(std::FILE* stream) {
  std::string text;
  std::rewind(stream);
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
    text.append(buffer, count);
  return text;
}

}  // namespace

RecordedRun record_with_sums(const std::filesystem::path& directory,
                             const std::filesystem::path& dump_directory, const std::string& frames,
                             long escape_frame, const std::filesystem::path& trace_file) {
  RecordedRun run;
  record::RecordOptions options;
  options.directory = directory;
  options.dump_directory = dump_directory;
  options.format = record::DumpFormat::raw;
  options.trace_file = trace_file;
  options.keys.push_back({static_cast<uint64_t>(escape_frame), escape_scan_code});
  if (!record::FrameSelection::parse(frames, &options.frames, &run.error))
    return run;

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), &std::fclose);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), &std::fclose);
  host::VirtualClock clock;
  host::VirtualPc pc(clock, directory, out.get(), err.get());
  record::Recording recording(options, pc);
  record::RecordFailure failure;
  if (!recording.open_outputs(&failure)) {
    run.error = failure.message;
    return run;
  }
  // This must come before the retrace hook is wrapped below, or the wrapper would hold a hook from
  // before the recording.
  recording.attach();
  // The sums come first: the recorder's hook hands over the keys due at this frame after its dump.
  auto recorder_hook = pc.hooks.retrace_started;
  pc.hooks.retrace_started = [&](uint64_t frame) {
    // 64000 screen bytes and 768 DAC values make 64768 bytes, 16192 whole words: frame_sums()
    // needs a multiple of 4.
    std::vector<uint8_t> bytes(pc.screen(), pc.screen() + screen_bytes);
    bytes.insert(bytes.end(), pc.dac().begin(), pc.dac().end());
    run.sums.push_back(frame_sums(bytes.data(), bytes.size()));
    recorder_hook(frame);
  };
  run.exit_code = frontend::run_demo(pc, "velmarin-record");
  if (!recording.finish(&failure)) {
    run.error = failure.message;
    // A failing demo keeps its own code; a 0 becomes -1, so a caller that checks just the code
    // still sees the failure.
    if (run.exit_code == 0)
      run.exit_code = -1;
  }
  std::fflush(out.get());
  std::fflush(err.get());
  run.out = read_stream(out.get());
  // The demo's error stream must not replace a message from the recorder.
  if (run.error.empty())
    run.error = read_stream(err.get());
  return run;
}

}  // namespace dosbox_session
