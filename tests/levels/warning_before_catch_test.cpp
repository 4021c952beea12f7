// A warning before every catch, on the shipped levels: a thumb walks into one cone at a time
// and stops, finger down, as soon as any cone has seen the baby (the cone turns red). The
// chaser's run must not reach the baby before time freezes.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/autopilot.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/player/player.hpp"
#include "tools/playback/walkthrough_player.hpp"
#include "tools/solver/level_session.hpp"

namespace game {
namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;
constexpr int kLevels = 20;
constexpr double kApproachLimit = 12;  // seconds of play for one approach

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
  while (!session.ended() && session.time() < kApproachLimit) {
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

std::string Frame(const std::optional<std::int64_t>& f) { return f ? fmt::format("frame {}", *f) : "never"; }

// A baby that walks into a parent's hands from beside or below the cone is caught without
// a sighting, as the catch rules have it; such an approach says nothing about the warning
// and is only counted, so that a thumb that stops finding the cones shows.
TEST(WarningBeforeCatch, TheFreezeComesBeforeEveryCatchOfABabyWalkingIntoACone) {
  int approaches = 0, sighted = 0;
  std::string unsighted;
  for (int level = 1; level <= kLevels; ++level) {
    const int cones = Walk(level, 0).cones;
    for (int cone = 0; cone < cones; ++cone) {
      const Approach a = Walk(level, cone);
      const std::string where =
          fmt::format("Level{} cone {}: seen {}, frozen {}, caught {}, baby at ({:.2f}, {:.2f})", level, cone,
                      Frame(a.seen), Frame(a.frozen), Frame(a.lost), a.baby.x, a.baby.z);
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

}  // namespace
}  // namespace game
