// velmarin-record: the demo headless on a virtual clock, as fast as the machine goes, with frame
// dumps, a state trace and scripted keys. Standard output and the exit code are the demo's own.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/frontend/demo_run.h"
#include "platform/host/virtual_pc.h"
#include "platform/record/record_options.h"
#include "platform/record/recording.h"

namespace {

constexpr const char* program = "velmarin-record";

int fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program, message.c_str());
  return frontend::exit_bad_usage;
}

int run_recording(const record::RecordOptions& options) {
  std::error_code failure;
  if (!std::filesystem::is_directory(options.directory, failure)) {
    return fail("no folder " + options.directory.string());
  }
  host::VirtualClock clock;
  host::VirtualPc pc(clock, options.directory, stdout, stderr);
  record::Recording recording(options, pc);
  std::string error;
  if (!recording.open_outputs(&error))
    return fail(error);
  recording.attach();
  int exit_code = frontend::run_demo(pc, program);
  if (!recording.finish(&error))
    return fail(error);
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  record::RecordOptions options;
  std::string error;
  if (!record::parse_record_options(args, &options, &error)) {
    std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), record::record_usage().c_str());
    return frontend::exit_bad_usage;
  }
  if (options.help) {
    std::fputs(record::record_usage().c_str(), stdout);
    return 0;
  }
  return run_recording(options);
}
