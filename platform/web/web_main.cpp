// The web build's entry points, called by the page's script (page.js): what to fetch, what the
// address asks for, and the run itself, either played on the page clock or checked on the
// virtual clock. The demo runs on the same virtual PC as in the window and the recorder.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/pc_layout.h"
#include "platform/frontend/demo_run.h"
#include "platform/host/scan_codes.h"
#include "platform/host/virtual_pc.h"
#include "platform/web/frame_check.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_clock.h"
#include "platform/web/page_query.h"
#include "platform/web/screen_rgba.h"
#include "platform/web/text_screen.h"
#include "platform/web/yielding_clock.h"

namespace {

// Where the page puts the picture files it fetched: the demo's current folder.
constexpr const char* dos_folder = "/dos";
// Named as the window is, so that its messages read the same on the page.
constexpr const char* program = "velmarin";

web::QueryParameters parameters;
web::PageQuery query;
std::string error;
std::string farewell;

// Catches what the demo prints through DOS; the text screen is drawn from it after the run.
class OutputCapture {
 public:
  OutputCapture() : file_(open_memstream(&bytes_, &size_)) {}
  ~OutputCapture() {
    if (file_)
      std::fclose(file_);
    std::free(bytes_);
  }
  std::FILE* file() const { return file_; }
  std::string text() {
    std::fflush(file_);
    return std::string(bytes_, size_);
  }

 private:
  char* bytes_ = nullptr;
  size_t size_ = 0;
  std::FILE* file_;
};

uint64_t page_time_ns() {
  return static_cast<uint64_t>(page_time_ms() * 1e6);
}

// The keys the page queued since the last look, as the PC keyboard sends them.
void deliver_page_keys(host::VirtualPc& pc) {
  char code[32];
  for (int down; (down = page_next_key(code, sizeof code)) >= 0;) {
    for (uint8_t byte : host::key_bytes(host::pc_key_at(code), down == 0))
      pc.key_event(byte);
  }
}

// As in the window: a present that falls behind the clock shows only the newest retrace.
void present_latest(host::VirtualPc& pc, const web::PageClock& clock, uint64_t frame,
                    uint8_t* rgba) {
  if (host::retraces_begun(pc.now()) > frame)
    return;
  web::screen_to_rgba(pc.screen(), pc.dac(), rgba);
  page_present(static_cast<double>(frame), static_cast<double>(frame - clock.retraces_given_up()),
               rgba, screen_width, screen_height);
}

int play() {
  // Time is the animation frames' timestamps; the clock's sleep waits for the next one.
  web::PageClock clock(page_time_ns, [](uint64_t) { page_next_frame(); });
  OutputCapture out;
  host::VirtualPc pc(clock, dos_folder, out.file(), stderr);
  static uint8_t rgba[web::rgba_bytes];
  pc.hooks.mode_set = [](uint8_t mode) { page_mode_set(mode); };
  pc.hooks.retrace_started = [&pc, &clock](uint64_t frame) {
    present_latest(pc, clock, frame, rgba);
  };
  pc.hooks.idle = [&pc] { deliver_page_keys(pc); };
  pc.hooks.state_entered = [](uint64_t frame, const char* state) {
    page_trace(static_cast<double>(frame), state);
  };
  int exit_code = frontend::run_demo(pc, program);
  farewell = out.text();
  return exit_code;
}

int check() {
  web::YieldingClock clock(
      [](uint64_t dot) { page_yield(static_cast<double>(host::retraces_begun(dot))); });
  OutputCapture out;
  host::VirtualPc pc(clock, dos_folder, out.file(), stderr);
  web::CheckSinks sinks;
  sinks.frame = [](uint64_t frame, const uint8_t* raw, size_t size) {
    page_frame_digest(static_cast<double>(frame), raw, static_cast<int>(size));
  };
  sinks.state = [](uint64_t frame, const char* state) {
    page_trace(static_cast<double>(frame), state);
  };
  web::FrameCheck frames(query.options, pc, sinks);
  frames.attach();
  int exit_code = frontend::run_demo(pc, program);
  frames.finish();
  farewell = out.text();
  return exit_code;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int velmarin_picture_count() {
  return picture_count;
}

// The name of picture file `position` (0 to velmarin_picture_count() - 1), else "".
EMSCRIPTEN_KEEPALIVE const char* velmarin_picture_name(int position) {
  if (position < 0 || position >= picture_count)
    return "";
  return picture_files[position].name;
}

EMSCRIPTEN_KEEPALIVE const char* velmarin_dos_folder() {
  return dos_folder;
}

EMSCRIPTEN_KEEPALIVE void velmarin_add_parameter(const char* name, const char* value) {
  parameters.emplace_back(name, value);
}

// 0: play on the page clock, 1: a check run; -1: a bad address (velmarin_error() says why).
EMSCRIPTEN_KEEPALIVE int velmarin_configure() {
  if (!web::parse_page_query(parameters, &query, &error))
    return -1;
  return query.virtual_clock ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* velmarin_error() {
  return error.c_str();
}

// Runs the demo to its end; returns the exit code as the window's and the recorder's would be.
EMSCRIPTEN_KEEPALIVE int velmarin_run() {
  return query.virtual_clock ? check() : play();
}

// The text screen as the run left it, 25 rows of 80 characters.
EMSCRIPTEN_KEEPALIVE const char* velmarin_text_screen() {
  static std::string text;
  web::TextScreen screen;
  screen.write(farewell);
  text = screen.text();
  return text.c_str();
}

}  // extern "C"
