// The presenter on a made-up clock and a display that only counts: a picture the display shows
// already is neither converted nor presented again, and the timing report says so; any change of
// a screen byte or a colour is.
#include "programs/window/presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/platform.h"
#include "platform/host/real_clock.h"
#include "platform/host/vga_timing.h"

namespace window {
namespace {

// Counts what reaches it; show() puts the picture last uploaded on display.
class CountingDisplay : public PictureDisplay {
 public:
  void upload(const uint8_t* screen, const DacValues& dac) override {
    ++uploads;
    uploaded.assign(screen, screen + screen_bytes);
    uploaded_dac = dac;
    uploaded_look = look_;
  }
  void show() override {
    ++shows;
    on_display = uploaded;
    on_display_dac = uploaded_dac;
    on_display_look = uploaded_look;
  }
  void contents_lost() override { ++losses; }
  void set_look(look::Look look) override { look_ = look; }
  look::Look look() const override { return look_; }

  int uploads = 0;
  int shows = 0;
  int losses = 0;
  std::vector<uint8_t> uploaded;
  DacValues uploaded_dac{};
  std::vector<uint8_t> on_display;
  DacValues on_display_dac{};
  look::Look uploaded_look = look::Look::sharp;
  look::Look on_display_look = look::Look::sharp;

 private:
  look::Look look_ = look::Look::sharp;
};

enum class Change { none, pixel, pixel_back, colour, window_reopened };

struct Step {
  Change change;
  bool presented;  // converted and shown anew
};

class PresenterTest : public ::testing::TestWithParam<PresentMode> {
 protected:
  PresenterTest()
      : clock_([this] { return ns_; }, [this](uint64_t wait_ns) { ns_ += wait_ns; }),
        pc_(clock_, std::filesystem::temp_directory_path(), stdout, stderr),
        presenter_(display_, clock_, stats_) {
    host::install_machine(&pc_);  // for the screen and DAC writes
    // A display faster than the VGA: every vsync present goes out before the next retrace.
    presenter_.start(GetParam(), display_hz, false);
  }
  ~PresenterTest() override { host::install_machine(nullptr); }

  // Retrace `frame` begins a little after its first dot, and a present due meanwhile goes out.
  void retrace(uint64_t frame) {
    uint64_t at = start_ns + host::ns_until_dot(frame * host::dots_per_frame) + 1000;
    ns_ = std::max(ns_, at);
    presenter_.retrace_started(frame, pc_);
    for (int present = 0; presenter_.wake_ns() != DemoClock::no_wake && present < 4; ++present) {
      ns_ = std::max(ns_, start_ns + presenter_.wake_ns());
      presenter_.idle();
    }
  }

  void apply(Change change) {
    switch (change) {
      case Change::pixel:
        screen_write(screen_offset(160, 100), 7);
        break;
      case Change::pixel_back:
        screen_write(screen_offset(160, 100), 0);
        break;
      case Change::colour:
        port_out(dac_write_index_port, 200);
        for (uint8_t value : {10, 20, 30})
          port_out(dac_data_port, value);
        break;
      case Change::window_reopened:
        presenter_.stop();
        presenter_.start(GetParam(), display_hz, false);
        break;
      case Change::none:
        break;
    }
  }

  static constexpr int display_hz = 240;
  static constexpr uint64_t start_ns = 1'000'000'000;
  uint64_t ns_ = start_ns;
  CountingDisplay display_;
  TimingStats stats_;
  DemoClock clock_;
  host::VirtualPc pc_;
  Presenter presenter_;
};

std::vector<uint8_t> screen_of(const host::VirtualPc& pc) {
  return std::vector<uint8_t>(pc.screen(), pc.screen() + screen_bytes);
}

TEST_P(PresenterTest, ARepeatedPictureIsNeitherUploadedNorPresented) {
  const Step steps[] = {
      {Change::none, true},  // the first picture: nothing is on display yet
      {Change::none, false},
      {Change::none, false},
      {Change::pixel, true},
      {Change::none, false},
      {Change::colour, true},  // the same bytes in another colour
      {Change::pixel_back, true},
      {Change::window_reopened, true},  // a new window shows nothing
                                        // until its first present
      {Change::none, false},
  };
  uint64_t frame = 0;
  uint64_t unchanged = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("retrace " + std::to_string(frame + 1));
    apply(step.change);
    int uploads = display_.uploads;
    int shows = display_.shows;
    retrace(++frame);
    EXPECT_EQ(display_.uploads - uploads, step.presented ? 1 : 0);
    EXPECT_EQ(display_.shows - shows, step.presented ? 1 : 0);
    unchanged += step.presented ? 0 : 1;
    EXPECT_EQ(stats_.unchanged_count(), unchanged);
    EXPECT_EQ(display_.on_display, screen_of(pc_)) << "the display shows the retrace's picture";
    EXPECT_EQ(display_.on_display_dac, pc_.dac());
    // An unchanged picture is this retrace's too: a screenshot names the retrace on display.
    EXPECT_EQ(presenter_.shown().frame, frame);
  }
  EXPECT_EQ(stats_.retraces(), frame);
  EXPECT_EQ(stats_.presents() + stats_.unchanged_count(), frame);
  EXPECT_EQ(stats_.dropped_count(), 0u);
}

// A display that lost its contents gets the picture it showed again, once, and the retraces that
// follow with that picture still present nothing.
TEST_P(PresenterTest, ARedrawShowsThePictureOnDisplayAgainOnce) {
  retrace(1);
  screen_write(screen_offset(3, 4), 9);
  retrace(2);
  std::vector<uint8_t> second = screen_of(pc_);
  presenter_.redraw();
  EXPECT_EQ(display_.losses, 1);
  EXPECT_EQ(display_.uploads, 3);
  EXPECT_EQ(display_.shows, 3);
  EXPECT_EQ(display_.on_display, second);
  retrace(3);
  EXPECT_EQ(display_.shows, 3);
  EXPECT_EQ(stats_.unchanged_count(), 1u);
}

// The look key draws the picture on display again in the other look, at once, paused or not, and
// each press goes back and forth.
TEST_P(PresenterTest, TheLookKeyShowsThePictureOnDisplayInTheOtherLook) {
  retrace(1);
  screen_write(screen_offset(3, 4), 9);
  retrace(2);
  std::vector<uint8_t> second = screen_of(pc_);
  for (look::Look want : {look::Look::crt, look::Look::sharp, look::Look::crt}) {
    int shows = display_.shows;
    presenter_.switch_look();
    EXPECT_EQ(display_.shows, shows + 1);
    EXPECT_EQ(display_.on_display_look, want);
    EXPECT_EQ(display_.on_display, second);
  }
  retrace(3);
  EXPECT_EQ(display_.on_display_look, look::Look::crt);
}

INSTANTIATE_TEST_SUITE_P(BothWays, PresenterTest,
                         ::testing::Values(PresentMode::latest, PresentMode::vsync),
                         [](const ::testing::TestParamInfo<PresentMode>& info) {
                           return std::string(info.param == PresentMode::latest ? "Latest"
                                                                                : "Vsync");
                         });

}  // namespace
}  // namespace window
