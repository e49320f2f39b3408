// velmarin-record: the demo headless on a virtual clock, as fast as the machine goes, with frame
// dumps, a state trace, a video and scripted keys. Standard output and the exit code are the
// demo's own.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/demo_run.h"
#include "programs/frontend/picture_folder.h"
#include "programs/frontend/standard_streams.h"
#include "programs/record/record_options.h"
#include "programs/record/recording.h"

namespace {

constexpr const char* program = "velmarin-record";

int fail(const record::RecordFailure& failure) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s\n", program, failure.message.c_str());
  return failure.exit_code;
}

// Standard output refused the farewell: the run did not do what it was asked.
int check_output(int exit_code) {
  if (!frontend::standard_output_written(program) && exit_code == 0)
    return frontend::exit_output_failed;
  return exit_code;
}

int run_recording(const record::RecordOptions& options) {
  std::error_code failure;
  if (!std::filesystem::is_directory(options.directory, failure)) {
    return fail({frontend::exit_bad_usage, "no folder " + options.directory.string()});
  }
  host::VirtualClock clock;
  host::VirtualPc pc(clock, options.directory, frontend::checked_standard_output(), stderr);
  record::Recording recording(options, pc);
  record::RecordFailure problem;
  if (!recording.open_outputs(&problem))
    return fail(problem);
  if (!options.quiet && isatty(STDERR_FILENO) == 1)
    recording.show_progress(stderr);
  recording.attach();
  int exit_code = frontend::run_demo(pc, program);
  if (!recording.finish(&problem))
    return check_output(fail(problem));
  for (const std::string& remark : recording.remarks())
    std::fprintf(stderr, "%s: %s\n", program, remark.c_str());
  return check_output(exit_code);
}

}  // namespace

int main(int argc, char** argv) {
  frontend::ensure_standard_streams();
  // A closed pipe on standard output is a write that failed, as a full disk is: exit code 5 with
  // its reason. The encoders this starts get SIGPIPE's default action back.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  std::vector<std::string> args(argv + 1, argv + argc);
  record::RecordOptions options;
  std::string error;
  if (!record::parse_record_options(args, &options, &error)) {
    std::fprintf(stderr, "%s: %s; %s\n", program, error.c_str(), record::record_usage_hint);
    return frontend::exit_bad_usage;
  }
  if (options.help) {
    std::fputs(record::record_usage().c_str(), frontend::checked_standard_output());
    return check_output(0);
  }
  if (!frontend::choose_picture_folder(program, options.directory_given, &options.directory))
    return frontend::exit_no_pictures;
  return run_recording(options);
}
