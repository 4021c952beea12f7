// A warning before every catch, on the shipped levels: a thumb walks into one cone at a time,
// or at one chaser's hands from one of eight bearings, and stops, finger down, as soon as any
// cone has seen the baby (the cone turns red). No chaser may reach the baby before time
// freezes.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/autopilot.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/chasers/chaser.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/player/player.hpp"
#include "game/player/player_hide_handler.hpp"
#include "game/player/player_movement.hpp"
#include "tools/playback/walkthrough_player.hpp"
#include "tools/levels/level_scene.hpp"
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

std::string Frame(const std::optional<std::int64_t>& f) { return f ? fmt::format("frame {}", *f) : "never"; }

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

// The same promise seen from the chaser's side: a thumb that starts a few metres from a
// chaser's hands on one of eight bearings and crawls straight at them. Whatever the bearing,
// a catch must come after a sighting and after the freeze that follows it.
struct Bearing {
  const char* name;
  float degrees;  // from the chaser's facing, clockwise seen from above
};
constexpr Bearing kBearings[] = {{"front", 0},       {"front right", 45}, {"right", 90}, {"back right", 135},
                                 {"behind", 180},    {"back left", -135}, {"left", -90}, {"front left", -45}};
constexpr float kStartDistance = 3.5f;  // from the hands, outside any catch volume
constexpr double kLoadLimit = 10;       // seconds for the level to come up
constexpr double kBearingLimit = 2;     // seconds of play from the start spot (the hands are 1 s away)
constexpr double kRunDownLimit = 5;     // seconds a chaser gets to catch a baby standing in front

enum class Thumb {
  StopsWhenSeen,  // stops the moment a cone turns red, finger down
  LiftsAtFreeze,  // stops when seen and lifts to end the freeze, then stands where it is
};

struct ChaserApproach {
  int chasers = 0;      // chasers in the level
  bool placed = false;  // the start spot was free floor
  bool stole = false;   // the path ran over the object: basic chasers wake, the test is over
  bool hid = false;     // a hiding level: the lifted finger hid the baby
  bool crawled = false;  // under a table, where a crawling baby is below every chaser's hands
  bool ownCone = false;  // the approached chaser's own cone saw the baby
  std::optional<std::int64_t> seen, frozen, lost;
  engine::Vector3 baby{0};
};

engine::Vector3 Hands(const Chaser& c) {
  engine::Vector3 p = c.catchRigidbody->transform().position();
  p.y = 0;
  return p;
}

class BearingWalker {
 public:
  BearingWalker(engine::Engine& eng, int chaser, float degrees)
      : eng_(eng), pilot_(eng), chaser_(chaser), degrees_(degrees) {
    system_ = eng_.AddSystem(engine::Phase::Input, playback::WalkthroughPlayer::kInputOrder, [this] { Tick(); });
  }
  ~BearingWalker() { eng_.RemoveSystem(system_); }
  BearingWalker(const BearingWalker&) = delete;
  BearingWalker& operator=(const BearingWalker&) = delete;

  bool seen = false;
  std::optional<engine::Vector3> start;

 private:
  void Tick() {
    Player* baby = eng_.FindObjectOfType<Player>();
    if (!baby || !baby->IsLevelLoaded()) return;
    const std::vector<Chaser*> chasers = eng_.FindObjectsOfType<Chaser>();
    if (chaser_ >= static_cast<int>(chasers.size())) return;
    const Chaser& c = *chasers[chaser_];
    if (!start) {
      engine::Vector3 facing = c.transform().forward();
      facing.y = 0;
      facing = glm::normalize(facing);
      const float r = glm::radians(degrees_);
      // Clockwise from above, with +Z forward and +X right.
      const engine::Vector3 dir(facing.x * std::cos(r) + facing.z * std::sin(r), 0,
                                facing.z * std::cos(r) - facing.x * std::sin(r));
      start = Hands(c) + dir * kStartDistance;
      baby->transform().set_position(*start);
      pilot_.Tap(pilot_.anchor());
      return;
    }
    if (eng_.time().timeScale() == 0.0f) lifted_ = true;
    if (lifted_) {
      pilot_.Lift();
      return;
    }
    if (seen) {
      pilot_.Hold();
      return;
    }
    pilot_.Steer(engine::Autopilot::StickToward(baby->transform().position(), Hands(c),
                                                playback::WalkthroughPlayer::kReferenceYaw));
  }

  engine::Engine& eng_;
  engine::Autopilot pilot_;
  int chaser_;
  float degrees_;
  bool lifted_ = false;
  int system_ = 0;
};

ChaserApproach ApproachChaser(int level, int chaser, float degrees, Thumb thumb) {
  ChaserApproach a;
  solver::LevelSession session(kContent, level);
  engine::Engine& eng = session.engine();
  BearingWalker walker(eng, chaser, degrees);
  session.Start();
  const double limit = thumb == Thumb::StopsWhenSeen ? kBearingLimit : kRunDownLimit;
  int sincePlaced = 0;
  double placedAt = 0;
  while (!session.ended() && session.time() < kLoadLimit + limit &&
         (!walker.start || session.time() - placedAt < limit)) {
    session.Frame();
    const std::vector<Chaser*> chasers = eng.FindObjectsOfType<Chaser>();
    a.chasers = static_cast<int>(chasers.size());
    Player* baby = session.baby();
    if (baby && chaser >= a.chasers) break;  // a level without that chaser
    if (!walker.start || !baby) {
      placedAt = session.time();
      continue;
    }
    // A spot inside furniture or beyond a wall pushes the baby out: no approach from there.
    if (++sincePlaced == 1) {
      engine::Vector3 off = baby->transform().position() - *walker.start;
      off.y = 0;
      a.placed = glm::length(off) < 0.2f;
      if (!a.placed) break;
    }
    const std::int64_t frame = eng.time().frameCount();
    for (const ConeOfVision* c : eng.FindObjectsOfType<ConeOfVision>())
      if (c->DetectedTarget() && !a.seen) a.seen = frame;
    walker.seen = a.seen.has_value();
    if (chaser < a.chasers)
      if (const ConeOfVision* own = chasers[chaser]->gameObject().GetComponentInChildren<ConeOfVision>())
        a.ownCone = a.ownCone || own->DetectedTarget();
    if (const PlayerHideHandler* h = baby->gameObject().GetComponent<PlayerHideHandler>(); h && h->IsHided())
      a.hid = true;
    if (const PlayerMovement* m = baby->gameObject().GetComponent<PlayerMovement>(); m && m->IsCrawling())
      a.crawled = true;
    if (baby->IsStealed()) {
      a.stole = true;
      break;
    }
    if (eng.time().timeScale() == 0.0f && !a.frozen) {
      a.frozen = frame;
      if (thumb == Thumb::StopsWhenSeen) break;
    }
  }
  if (session.ended() && !session.won()) a.lost = eng.time().frameCount();
  if (Player* baby = session.baby()) a.baby = baby->transform().position();
  return a;
}

TEST(WarningBeforeCatch, ACatchFromAnyBearingComesAfterASightingAndTheFreeze) {
  int placed = 0, unsighted = 0;
  for (const int level : Levels()) {
    int chasers = 1;  // until the first approach has counted them
    for (int chaser = 0; chaser < chasers; ++chaser) {
      for (const Bearing& b : kBearings) {
        const ChaserApproach a = ApproachChaser(level, chaser, b.degrees, Thumb::StopsWhenSeen);
        chasers = std::max(chasers, a.chasers);
        if (!a.placed) continue;
        ++placed;
        const std::string where =
            fmt::format("Level{} chaser {} from the {}: seen {}, frozen {}, caught {}, baby at ({:.2f}, {:.2f})", level,
                        chaser, b.name, Frame(a.seen), Frame(a.frozen), Frame(a.lost), a.baby.x, a.baby.z);
        if (a.lost && !a.seen) ++unsighted;
        EXPECT_FALSE(a.lost) << where << (a.seen ? ": caught before the freeze" : ": caught without a sighting");
      }
    }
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
      const ChaserApproach a = ApproachChaser(level, chaser, 0, Thumb::LiftsAtFreeze);
      chasers = std::max(chasers, a.chasers);
      if (!a.placed || a.stole || a.hid || a.crawled || !a.ownCone) continue;
      ++placed;
      EXPECT_TRUE(a.frozen && a.lost) << fmt::format("Level{} chaser {}: seen {}, frozen {}, caught {}, baby at ({:.2f}, {:.2f})",
                                                     level, chaser, Frame(a.seen), Frame(a.frozen), Frame(a.lost),
                                                     a.baby.x, a.baby.z);
    }
  }
  EXPECT_GT(placed, 10) << "babies placed in sight in front of a chaser";
  fmt::print("{} babies seen standing in front of a chaser\n", placed);
}

}  // namespace
}  // namespace game
