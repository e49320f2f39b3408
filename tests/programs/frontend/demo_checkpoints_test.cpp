// Checkpoints of the demo's run: a run put back at a checkpoint and replayed to a retrace shows
// exactly the picture the straight run shows there, and goes on exactly as it does.
#include "programs/frontend/demo_checkpoints.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/run_order.h"
#include "platform/host/vga_timing.h"
#include "programs/frontend/key_player.h"
#include "programs/frontend/run_map.h"
#include "programs/frontend/run_moments.h"
#include "video/fades.h"

extern "C" uint8_t velmarin_core_records_start[];
extern "C" uint8_t velmarin_core_records_end[];

namespace frontend {
namespace {

const std::filesystem::path pictures = VELMARIN_RUNTIME_DIR;

// Time jumps, as on the virtual clock, and can be set back to where a checkpoint stood.
class SettableClock : public host::Clock {
 public:
  uint64_t now() override { return now_; }
  void wait_until(uint64_t dot, const std::function<void()>&) override {
    if (dot > now_)
      now_ = dot;
  }
  void set(uint64_t dot) { now_ = dot; }

 private:
  uint64_t now_ = 0;
};

uint64_t picture_hash(const host::VirtualPc& pc) {
  uint64_t hash = 14695981039346656037u;
  auto add = [&](const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
      hash = (hash ^ bytes[i]) * 1099511628211u;
  };
  add(pc.screen(), screen_bytes);
  add(pc.dac().data(), pc.dac().size());
  return hash;
}

// The retraces a seek lands on, and the ones after it that must follow alike.
constexpr uint64_t follow_up[] = {0, 1, 2, 69, 211};

struct Straight {
  std::map<uint64_t, uint64_t> hashes;  // retrace -> picture
  uint64_t retraces = 0;
  int code = -1;
};

Straight straight_run(const std::vector<uint64_t>& watched) {
  Straight straight;
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  {
    host::VirtualClock clock;
    host::VirtualPc pc(clock, pictures, nowhere, nowhere);
    KeyPlayer keys({}, pc);
    pc.hooks.retrace_started = [&](uint64_t frame) {
      keys.retrace_started(frame);
      for (uint64_t target : watched) {
        for (uint64_t later : follow_up) {
          if (frame == target + later)
            straight.hashes[frame] = picture_hash(pc);
        }
      }
    };
    pc.hooks.state_entered = [&](uint64_t frame, const char* state) {
      keys.state_entered(frame, state);
    };
    keys.retrace_started(0);
    straight.code = pc.run(demo_main);
    straight.retraces = pc.retraces();
  }
  host::install_machine(nullptr);
  std::fclose(nowhere);
  return straight;
}

struct Stop {};

// A machine played through checkpoints, with the key player's state kept beside each of them.
class CheckpointedPlayer {
 public:
  CheckpointedPlayer()
      : nowhere_(std::fopen("/dev/null", "w")), pc_(clock_, pictures, nowhere_, nowhere_) {
    keys_.emplace(std::vector<KeyPress>{}, pc_);
    keys_->retrace_started(0);
    checkpoints_.emplace(pc_, 140);
    pc_.hooks.retrace_started = [this](uint64_t frame) {
      keys_->retrace_started(frame);
      if (frame % checkpoints_->interval() == 0 && !saved_keys_.count(frame))
        saved_keys_.emplace(frame, *keys_);
      checkpoints_->retrace_started(frame);
      if (watch_ && watch_(frame))
        throw Stop{};
    };
    pc_.hooks.state_entered = [this](uint64_t frame, const char* state) {
      keys_->state_entered(frame, state);
    };
  }
  ~CheckpointedPlayer() {
    checkpoints_.reset();
    host::install_machine(nullptr);
    std::fclose(nowhere_);
  }

  // Plays on until `watch` says stop (true) or the demo ends (its return code).
  std::optional<int> play(std::function<bool(uint64_t)> watch) {
    watch_ = std::move(watch);
    try {
      return checkpoints_->run();
    } catch (const Stop&) {
      return std::nullopt;
    }
  }
  // Back (or on) to the checkpoint before `frame`, clock and keys as they stood there.
  uint64_t restore(uint64_t frame) {
    uint64_t at = checkpoints_->restore(frame);
    clock_.set(at * host::dots_per_frame);
    if (at == 0) {
      keys_.emplace(std::vector<KeyPress>{}, pc_);
      keys_->retrace_started(0);
    } else {
      keys_.emplace(saved_keys_.at(at));
    }
    return at;
  }

  host::VirtualPc& pc() { return pc_; }
  DemoCheckpoints& checkpoints() { return *checkpoints_; }

 private:
  std::FILE* nowhere_;
  SettableClock clock_;
  host::VirtualPc pc_;
  std::optional<KeyPlayer> keys_;
  std::map<uint64_t, KeyPlayer> saved_keys_;
  std::optional<DemoCheckpoints> checkpoints_;
  std::function<bool(uint64_t)> watch_;
};

TEST(DemoCheckpoints, TheCoreRecordsLieInTheCopiedSection) {
  const auto* record = reinterpret_cast<const uint8_t*>(&fade_state);
  EXPECT_GE(record, velmarin_core_records_start);
  EXPECT_LE(record + sizeof fade_state, velmarin_core_records_end);
}

// Seeks forward and back across the three scenes, inside intervals and on their edges, each
// checked against the straight run at the retrace reached and on after it.
TEST(DemoCheckpoints, ASeekShowsTheStraightRunsPictureAndGoesOnAlike) {
  std::optional<PlainRun> run = map_plain_run(pictures);
  ASSERT_TRUE(run) << "no map of the run (are the picture files beside the tests?)";
  const char* moments[] = {"writer+37",  "television+500", "ball-scroller+300",
                           "stage-b+5",  "final-fade",     "television+1",
                           "writer+140", "stage-a+139",    "ball-scroller+4000"};
  std::vector<uint64_t> targets;
  for (const char* moment : moments) {
    uint64_t frame = 0;
    std::string error;
    ASSERT_TRUE(resolve_moment(moment, *run, &frame, &error)) << moment << ": " << error;
    targets.push_back(frame);
  }
  targets.push_back(1);
  Straight straight = straight_run(targets);
  ASSERT_EQ(straight.code, 0);

  CheckpointedPlayer player;
  // The first pass takes the checkpoints and must itself be the straight run.
  std::optional<int> code = player.play([&](uint64_t frame) {
    if (straight.hashes.count(frame)) {
      EXPECT_EQ(picture_hash(player.pc()), straight.hashes[frame])
          << "first pass, retrace " << frame;
    }
    return false;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(player.pc().retraces(), straight.retraces);
  EXPECT_EQ(player.checkpoints().count(), straight.retraces / 140 + 1);

  for (size_t i = 0; i < targets.size(); ++i) {
    uint64_t target = targets[i];
    SCOPED_TRACE(i < std::size(moments) ? moments[i] : "retrace 1");
    uint64_t from = player.restore(target);
    EXPECT_LE(from, target);
    EXPECT_LT(target - from, player.checkpoints().interval());
    uint64_t last = target + follow_up[std::size(follow_up) - 1];
    bool reached = false;
    player.play([&](uint64_t frame) {
      // The hook of the checkpoint's own retrace goes on first.
      EXPECT_GE(frame, from) << "the run went on from before its checkpoint";
      if (frame >= target && straight.hashes.count(frame)) {
        reached = reached || frame == target;
        EXPECT_EQ(picture_hash(player.pc()), straight.hashes[frame]) << "retrace " << frame;
      }
      return frame == last;
    });
    EXPECT_TRUE(reached);
  }

  // From the last seek on to the end, as the straight run ends.
  player.restore(targets.back());
  EXPECT_EQ(player.play(nullptr), 0);
  EXPECT_EQ(player.pc().retraces(), straight.retraces);
}

TEST(DemoCheckpoints, AnEndedRunGoesOnOnlyFromACheckpoint) {
  CheckpointedPlayer player;
  ASSERT_EQ(player.play([](uint64_t frame) { return frame == 300; }), std::nullopt);
  EXPECT_THROW(player.checkpoints().run(), std::logic_error);
  EXPECT_EQ(player.restore(299), 280u);
}

}  // namespace
}  // namespace frontend
