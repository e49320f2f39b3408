// The web build's entry points, called by the page's script (page.js): what to fetch, what the
// address asks for, and the run itself, either played on the page clock or checked on the
// virtual clock. The demo runs on the same virtual PC as in the window and the recorder.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "frame/pc_layout.h"
#include "platform/host/scan_codes.h"
#include "platform/host/virtual_pc.h"
#include "programs/frontend/demo_run.h"
#include "programs/frontend/key_map.h"
#include "programs/frontend/moment_time.h"
#include "programs/frontend/run_map.h"
#include "programs/frontend/run_moments.h"
#include "programs/frontend/seek_request.h"
#include "programs/frontend/seek_rule.h"
#include "programs/web/frame_check.h"
#include "programs/web/page_bridge.h"
#include "programs/web/page_clock.h"
#include "programs/web/page_play.h"
#include "programs/web/page_query.h"
#include "programs/web/screen_rgba.h"
#include "programs/web/text_screen.h"
#include "programs/web/yielding_clock.h"

namespace {

// Where the page puts the picture files it fetched: the demo's current folder.
constexpr const char* dos_folder = "/dos";
// Named as the window is, so that its messages read the same on the page.
constexpr const char* program = "velmarin";

web::QueryCollector address;
web::PageQuery query;
std::string error;
std::string farewell;
std::string remark;
// The plain run's states and length, for the timeline and for moments given by a state's name;
// empty when the demo cannot run (its own run says why).
std::optional<frontend::PlainRun> plain_run;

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

// The page asked the run under way to make the plain run's map at its next wait.
bool map_asked = false;
// Thrown from the idle hook for that: the run is left where it is, mapped, and played on.
struct MapAsked {
  uint64_t frame;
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

// One run from retrace `start`, until the demo ends or the page asks for another moment.
int play_from(uint64_t start) {
  host::install_machine(nullptr);
  // Time is the animation frames' timestamps; the clock's sleep waits for the next one.
  web::PageClock clock(start, page_time_ns, [](uint64_t) { page_next_frame(); });
  OutputCapture out;
  host::VirtualPc pc(clock, dos_folder, out.file(), stderr);
  static uint8_t rgba[web::rgba_bytes];
  pc.hooks.mode_set = [](uint8_t mode) { page_mode_set(mode); };
  web::PlaySinks sinks;
  sinks.present = [&pc](uint64_t frame, uint64_t demo_frame) {
    web::screen_to_rgba(pc.screen(), pc.dac(), rgba);
    page_present(static_cast<double>(frame), static_cast<double>(demo_frame), rgba, screen_width,
                 screen_height);
  };
  sinks.state = [](uint64_t frame, const char* state) {
    page_trace(static_cast<double>(frame), state);
  };
  sinks.idle = [&pc] {
    double seek = page_seek_asked();
    if (seek >= 0)
      throw frontend::SeekRequest{static_cast<uint64_t>(seek)};
    if (map_asked)
      throw MapAsked{pc.retraces()};
    deliver_page_keys(pc);
  };
  web::PagePlay play(start, clock, pc, sinks);
  play.attach();
  page_run_started(static_cast<double>(start));
  int exit_code = frontend::run_demo(pc, program);
  farewell = out.text();
  return exit_code;
}

// The page's seeks as the window's: play_seeking. A map asked for while playing is made between
// two runs, the second going on from the retrace the first had begun.
int play(uint64_t start) {
  return frontend::play_seeking({start}, [](const frontend::SeekRequest& seek) {
    try {
      return play_from(seek.frame);
    } catch (const MapAsked& asked) {
      host::install_machine(nullptr);
      map_asked = false;
      plain_run = frontend::map_plain_run(dos_folder);
      throw frontend::SeekRequest{asked.frame};
    }
  });
}

// The chapter at `position`, if there is one.
const frontend::Chapter* chapter(int position) {
  if (!plain_run || position < 0 || position >= static_cast<int>(plain_run->chapters.size()))
    return nullptr;
  return &plain_run->chapters[static_cast<size_t>(position)];
}

// The key table's row at `position`, if there is one.
const frontend::PlayerKey* key_row(int position) {
  std::span<const frontend::PlayerKey> keys = frontend::player_keys();
  if (position < 0 || position >= static_cast<int>(keys.size()))
    return nullptr;
  return &keys[static_cast<size_t>(position)];
}

uint64_t whole_frame(double frame) {
  return frame > 0 ? static_cast<uint64_t>(frame) : 0;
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
  remark = frames.remark();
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

// The bytes the next parameter's name and value may hold together; the page hands over no more
// than this and a byte, so that an over-long address is refused without being copied whole.
EMSCRIPTEN_KEEPALIVE int velmarin_parameter_room() {
  return static_cast<int>(address.room());
}

// One parameter of the address, decoded, its name and value `name_size` and `value_size` bytes
// (a NUL among them is the page's to refuse). 0 once the address is too long to go on.
EMSCRIPTEN_KEEPALIVE int velmarin_add_parameter(const char* name, int name_size, const char* value,
                                                int value_size) {
  return address.add(std::string(name, static_cast<size_t>(name_size)),
                     std::string(value, static_cast<size_t>(value_size)));
}

// 0: play on the page clock, 1: a check run; -1: a bad address (velmarin_error() says why).
EMSCRIPTEN_KEEPALIVE int velmarin_configure() {
  if (!web::parse_page_query(address, &query, &error))
    return -1;
  return query.virtual_clock ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* velmarin_error() {
  return error.c_str();
}

// Once the picture files are in place: plays the plain run to map its states and reads the
// address's start. The retrace to start at, or -1 for a moment that is not one (velmarin_error()
// says why). A demo that cannot run starts at 0, where its own run says why.
EMSCRIPTEN_KEEPALIVE double velmarin_map_run() {
  plain_run = frontend::map_plain_run(dos_folder);
  uint64_t start = 0;
  if (plain_run && query.start &&
      !frontend::resolve_moment(*query.start, *plain_run, &start, &error))
    return -1;
  if (plain_run && query.time && !frontend::resolve_time(*query.time, *plain_run, &start, &error))
    return -1;
  return static_cast<double>(start);
}

// Whether the address names a start (start= or t=), which needs the map before the run plays.
EMSCRIPTEN_KEEPALIVE int velmarin_start_needs_map() {
  return query.start || query.time;
}

// The map while the run plays, for a page that starts at retrace 0: velmarin_play(0) shows the
// first pictures at once, and velmarin_map_in_play() asks the run to make the map at its next
// wait (a stand of about as long as velmarin_map_run() takes, then on from the same retrace).
// velmarin_map_ready() says when it has been made.
EMSCRIPTEN_KEEPALIVE void velmarin_map_in_play() {
  map_asked = true;
}
EMSCRIPTEN_KEEPALIVE int velmarin_map_ready() {
  return plain_run.has_value();
}

// The plain run's length in retraces, 0 when it could not be mapped.
EMSCRIPTEN_KEEPALIVE double velmarin_run_length() {
  return plain_run ? static_cast<double>(plain_run->last_retrace) : 0;
}

// The plain run's states in the order entered (`loading` first, `quit` last): how many, and
// each one's name and first retrace.
EMSCRIPTEN_KEEPALIVE int velmarin_state_count() {
  return plain_run ? static_cast<int>(plain_run->states.size()) : 0;
}
EMSCRIPTEN_KEEPALIVE const char* velmarin_state_name(int position) {
  if (position < 0 || position >= velmarin_state_count())
    return "";
  return plain_run->states[static_cast<size_t>(position)].state.c_str();
}
EMSCRIPTEN_KEEPALIVE double velmarin_state_frame(int position) {
  if (position < 0 || position >= velmarin_state_count())
    return -1;
  return static_cast<double>(plain_run->states[static_cast<size_t>(position)].frame);
}

// The run's chapters, after the map: how many, each one's first retrace (one that shows a
// picture) and its title.
EMSCRIPTEN_KEEPALIVE int velmarin_chapter_count() {
  return plain_run ? static_cast<int>(plain_run->chapters.size()) : 0;
}
EMSCRIPTEN_KEEPALIVE double velmarin_chapter_frame(int position) {
  const frontend::Chapter* found = chapter(position);
  return found ? static_cast<double>(found->frame) : -1;
}
EMSCRIPTEN_KEEPALIVE const char* velmarin_chapter_title(int position) {
  const frontend::Chapter* found = chapter(position);
  return found ? found->title.c_str() : "";
}

// Where the key map's `action` (its name, e.g. "back-5s", "chapter-next", "tenth-3") leads from
// retrace `frame`: the retrace, or -1 for no seek (an action that is none, nowhere to go, no map).
EMSCRIPTEN_KEEPALIVE double velmarin_seek_target(const char* action, double frame) {
  std::optional<frontend::ActionName> name = frontend::parse_action(action ? action : "");
  if (!plain_run || !name)
    return -1;
  std::optional<uint64_t> target = frontend::seek_target(*name, whole_frame(frame), *plain_run);
  return target ? static_cast<double>(*target) : -1;
}

// Where retrace `frame` begins, as the bar's clock shows it ("m:ss").
EMSCRIPTEN_KEEPALIVE const char* velmarin_time_text(double frame) {
  static std::string text;
  text = frontend::time_text(whole_frame(frame));
  return text.c_str();
}

// The t= value of a link to retrace `frame`: seconds that land on exactly that retrace.
EMSCRIPTEN_KEEPALIVE const char* velmarin_link_time(double frame) {
  static std::string text;
  text = frontend::link_time(whole_frame(frame));
  return text.c_str();
}

// The look the address asks for: "sharp", "crt", or "" when it does not say.
EMSCRIPTEN_KEEPALIVE const char* velmarin_look() {
  return query.look.c_str();
}

// The players' key table: how many rows, and each row's KeyboardEvent.code, action name, players
// (bit 1 the window, bit 2 the page) and sentence. A key of the table is the player's, never the
// demo's, except Escape (action "escape").
EMSCRIPTEN_KEEPALIVE int velmarin_key_count() {
  return static_cast<int>(frontend::player_keys().size());
}
EMSCRIPTEN_KEEPALIVE const char* velmarin_key_code(int position) {
  const frontend::PlayerKey* key = key_row(position);
  return key ? key->code : "";
}
EMSCRIPTEN_KEEPALIVE const char* velmarin_key_action(int position) {
  const frontend::PlayerKey* key = key_row(position);
  return key ? key->action : "";
}
EMSCRIPTEN_KEEPALIVE int velmarin_key_players(int position) {
  const frontend::PlayerKey* key = key_row(position);
  return key ? key->players : 0;
}
EMSCRIPTEN_KEEPALIVE const char* velmarin_key_sentence(int position) {
  const frontend::PlayerKey* key = key_row(position);
  return key ? key->sentence : "";
}

// Whether the address asks the played page to open paused.
EMSCRIPTEN_KEEPALIVE int velmarin_start_paused() {
  return query.paused;
}

// The VGA's retraces a second, for the timeline's clock.
EMSCRIPTEN_KEEPALIVE double velmarin_retraces_per_second() {
  return static_cast<double>(host::dots_per_second) / static_cast<double>(host::dots_per_frame);
}

// Plays the demo from retrace `start` of the plain run to its end, going on from another moment
// whenever the page asks for one; returns the exit code as the window's would be.
EMSCRIPTEN_KEEPALIVE int velmarin_play(double start) {
  return play(static_cast<uint64_t>(start));
}

// Runs the check the address asks for to its end; returns the exit code as the recorder's would be.
EMSCRIPTEN_KEEPALIVE int velmarin_check() {
  return check();
}

// After a check run: the frames asked for that it never reached, as the recorder says it, or "".
EMSCRIPTEN_KEEPALIVE const char* velmarin_remark() {
  return remark.c_str();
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
