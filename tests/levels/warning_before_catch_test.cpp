// A warning before every catch, on the shipped levels: a thumb walks into one cone at a time,
// or at one chaser's hands from one of eight bearings, and stops, finger down, as soon as any
// cone has seen the baby (the cone turns red). No chaser may reach the baby before time
// freezes.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/autopilot.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/player/player.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/playback/walkthrough_player.hpp"
#include "tools/report/chaser_approach.hpp"
#include "tools/solver/level_session.hpp"

namespace game {
namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;
constexpr double kApproachLimit = 12;  // seconds of play for one approach
constexpr double kFreezeWait = 1;      // more seconds for a sighting near the limit to freeze

// Every shipped level, counted from the level folder.
std::vector<int> Levels() {
  std::vector<int> levels;
  for (const levels::LevelFiles& f : levels::ListLevels(kContent)) levels.push_back(f.number);
  return levels;
}

struct Approach {
  int cones = 0;                      // cones in the level
  std::optional<std::int64_t> seen;   // frame of the first sighting by any cone
  std::optional<std::int64_t> frozen;  // frame the freeze began
  std::optional<std::int64_t> lost;   // frame of the catch
  engine::Vector3 baby{0};
};

// Walks the baby towards the floor 2.5 m in front of cone `index` (it moves with the
// chaser); once seen, holds still.
class ConeWalker {
 public:
  ConeWalker(engine::Engine& eng, int index) : eng_(eng), pilot_(eng), index_(index) {
    system_ = eng_.AddSystem(engine::Phase::Input, playback::WalkthroughPlayer::kInputOrder, [this] { Tick(); });
  }
  ~ConeWalker() { eng_.RemoveSystem(system_); }
  ConeWalker(const ConeWalker&) = delete;
  ConeWalker& operator=(const ConeWalker&) = delete;

  bool seen = false;

 private:
  void Tick() {
    Player* baby = eng_.FindObjectOfType<Player>();
    if (!baby || !baby->IsLevelLoaded()) return;
    if (!started_) {
      pilot_.Tap(pilot_.anchor());
      started_ = true;
      return;
    }
    if (seen) {
      pilot_.Hold();
      return;
    }
    const std::vector<ConeOfVision*> cones = eng_.FindObjectsOfType<ConeOfVision>();
    if (index_ >= static_cast<int>(cones.size())) return;
    const engine::Transform& eye = cones[index_]->transform();
    engine::Vector3 ahead = eye.forward();
    ahead.y = 0;
    if (glm::length(ahead) < 1e-4f) return;
    const engine::Vector3 goal = eye.position() + glm::normalize(ahead) * 2.5f;
    pilot_.Steer(engine::Autopilot::StickToward(baby->transform().position(), goal, playback::WalkthroughPlayer::kReferenceYaw));
  }

  engine::Engine& eng_;
  engine::Autopilot pilot_;
  int index_;
  bool started_ = false;
  int system_ = 0;
};

Approach Walk(int level, int cone) {
  Approach a;
  solver::LevelSession session(kContent, level);
  engine::Engine& eng = session.engine();
  ConeWalker walker(eng, cone);
  session.Start();
  while (!session.ended() && session.time() < kApproachLimit + (a.seen ? kFreezeWait : 0)) {
    session.Frame();
    const std::int64_t frame = eng.time().frameCount();
    const std::vector<ConeOfVision*> cones = eng.FindObjectsOfType<ConeOfVision>();
    a.cones = static_cast<int>(cones.size());
    for (const ConeOfVision* c : cones)
      if (c->DetectedTarget() && !a.seen) a.seen = frame;
    walker.seen = a.seen.has_value();
    if (eng.time().timeScale() == 0.0f) {
      a.frozen = frame;
      break;
    }
  }
  if (session.ended() && !session.won()) a.lost = eng.time().frameCount();
  if (Player* baby = session.baby()) a.baby = baby->transform().position();
  return a;
}

// An approach that never comes into sight says nothing about the warning and is only
// counted, so that a thumb that stops finding the cones shows.
TEST(WarningBeforeCatch, TheFreezeComesBeforeEveryCatchOfABabyWalkingIntoACone) {
  int approaches = 0, sighted = 0;
  std::string unsighted;
  for (const int level : Levels()) {
    const int cones = Walk(level, 0).cones;
    for (int cone = 0; cone < cones; ++cone) {
      const Approach a = Walk(level, cone);
      const std::string where =
          fmt::format("Level{} cone {}: seen {}, frozen {}, caught {}, baby at ({:.2f}, {:.2f})", level, cone,
                      report::FrameText(a.seen), report::FrameText(a.frozen), report::FrameText(a.lost), a.baby.x, a.baby.z);
      ++approaches;
      if (!a.seen) {
        unsighted += where + "\n";
        continue;
      }
      ++sighted;
      EXPECT_TRUE(a.frozen && !a.lost) << where << ": caught before the freeze";
    }
  }
  EXPECT_GE(sighted * 2, approaches) << "the thumb came into sight in " << sighted << " of " << approaches
                                         << " approaches; the others:\n" << unsighted;
}

// The same promise seen from the chaser's side (report::SweepBearings): a thumb at every
// chaser's hands from eight bearings.
TEST(WarningBeforeCatch, ACatchFromAnyBearingComesAfterASightingAndTheFreeze) {
  int placed = 0, unsighted = 0;
  for (const int level : Levels()) {
    const report::BearingSweep sweep = report::SweepBearings(kContent, level);
    placed += sweep.placed;
    unsighted += sweep.unsighted;
    for (const std::string& line : sweep.unwarned) ADD_FAILURE() << line;
  }
  // Most spots lie on open floor; a thumb that no longer finds the chasers shows here.
  EXPECT_GT(placed, 100) << "approaches started on open floor";
  fmt::print("{} approaches from open floor, {} caught without a sighting\n", placed, unsighted);
}

// The other side of the same geometry: a baby standing plainly in front of a chaser that has
// seen it is run down and caught. One that ends up crawling under a table is not: the hands
// pass over its lowered capsule, and a table is a refuge by design.
TEST(WarningBeforeCatch, AChaserThatSeesABabyStandingInFrontRunsItDown) {
  int placed = 0;
  for (const int level : Levels()) {
    int chasers = 1;
    for (int chaser = 0; chaser < chasers; ++chaser) {
      const report::ChaserApproach a =
          report::ApproachChaser(kContent, level, chaser, 0, report::ApproachThumb::LiftsAtFreeze);
      chasers = std::max(chasers, a.chasers);
      if (!a.placed || a.stole || a.hid || a.crawled || !a.ownCone) continue;
      ++placed;
      EXPECT_TRUE(a.frozen && a.lost) << fmt::format("Level{} chaser {}: seen {}, frozen {}, caught {}, baby at ({:.2f}, {:.2f})",
                                                     level, chaser, report::FrameText(a.seen), report::FrameText(a.frozen),
                                                     report::FrameText(a.lost),
                                                     a.baby.x, a.baby.z);
    }
  }
  EXPECT_GT(placed, 10) << "babies placed in sight in front of a chaser";
  fmt::print("{} babies seen standing in front of a chaser\n", placed);
}

}  // namespace
}  // namespace game
