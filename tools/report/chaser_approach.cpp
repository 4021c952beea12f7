/*
 * Places the baby a fixed distance from a chaser's hands, drives it at them, and records the
 * frames of sighting, freeze and catch. Two parts share the work: a system in the engine's input
 * phase steers the thumb, and the loop outside it runs frames, inspects the scene and passes the
 * sighting back through a flag. The sweep repeats this for each chaser and bearing and reports
 * catches that came without a proper warning.
 */
#include "tools/report/chaser_approach.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/autopilot.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/chasers/chaser.hpp"
#include "game/player/player.hpp"
#include "game/player/player_hide_handler.hpp"
#include "game/player/player_movement.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "tools/playback/walkthrough_player.hpp"
#include "tools/solver/level_session.hpp"

namespace report {

namespace {

constexpr float kStartDistance = 3.5f;  // from the hands, outside any catch volume
constexpr double kLoadLimit = 10;       // seconds for the level to come up
constexpr double kBearingLimit = 2;     // seconds of play from the start spot (the hands are 1 s away)
constexpr double kRunDownLimit = 5;     // seconds a chaser gets to catch a baby standing in front

// Height is dropped so that distances and directions to the hands are measured on the floor.
engine::Vector3 Hands(const Chaser& c) {
  engine::Vector3 p = c.catchRigidbody->transform().position();
  p.y = 0;
  return p;
}

class BearingWalker {
 public:
  BearingWalker(engine::Engine& eng, int chaser, float degrees)
      : eng_(eng), pilot_(eng), chaser_(chaser), degrees_(degrees) {
    // The system's callback holds this, which is why the walker cannot be copied and removes the
    // system in its destructor.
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
    // With no such chaser, start stays empty and the baby is never moved.
    if (chaser_ >= static_cast<int>(chasers.size())) return;
    const Chaser& c = *chasers[chaser_];
    if (!start) {
      engine::Vector3 facing = c.transform().forward();
      // Flattening before normalizing keeps the direction at length 1 on the floor, so the start
      // is the full 3.5 from the hands even if the chaser's forward is tilted.
      facing.y = 0;
      facing = glm::normalize(facing);
      // For a chaser facing +Z, (0, 0, 1), and 90 degrees, cos is 0 and sin is 1, so dir becomes
      // (1, 0, 0), the chaser's right.
      const float r = glm::radians(degrees_);
      // Clockwise from above, with +Z forward and +X right.
      const engine::Vector3 dir(facing.x * std::cos(r) + facing.z * std::sin(r), 0,
                                facing.z * std::cos(r) - facing.x * std::sin(r));
      start = Hands(c) + dir * kStartDistance;
      baby->transform().set_position(*start);
      pilot_.Tap(pilot_.anchor());
      return;
    }
    // The flag latches: once a freeze has been met the finger stays up, even after time runs
    // again.
    if (eng_.time().timeScale() == 0.0f) lifted_ = true;
    if (lifted_) {
      pilot_.Lift();
      return;
    }
    // Set by the loop after a frame has finished, so the thumb stops on the tick after the
    // sighting.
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

}  // namespace

ChaserApproach ApproachChaser(const std::filesystem::path& contentDir, int level, int chaser, float degrees,
                              ApproachThumb thumb) {
  ChaserApproach a;
  solver::LevelSession session(contentDir, level);
  engine::Engine& eng = session.engine();
  // Built before Start so that its system is in place for the first frame, and declared after the
  // session so that it is destroyed while the engine still exists.
  BearingWalker walker(eng, chaser, degrees);
  session.Start();
  const double limit = thumb == ApproachThumb::StopsWhenSeen ? kBearingLimit : kRunDownLimit;
  int sincePlaced = 0;
  double placedAt = 0;
  // Two clocks bound the run. With StopsWhenSeen the limit is 2, so the session may last 12 s in
  // all, but only 2 s after placement. placedAt follows the session time until the walker has
  // chosen a start, so loading does not use up the approach's time.
  while (!session.ended() && session.time() < kLoadLimit + limit &&
         (!walker.start || session.time() - placedAt < limit)) {
    session.Frame();
    const std::vector<Chaser*> chasers = eng.FindObjectsOfType<Chaser>();
    a.chasers = static_cast<int>(chasers.size());
    Player* baby = session.baby();
    // The count is already stored, so the caller still learns how many chasers there are.
    if (baby && chaser >= a.chasers) break;  // a level without that chaser
    if (!walker.start || !baby) {
      placedAt = session.time();
      continue;
    }
    // A spot inside furniture or beyond a wall pushes the baby out: no approach from there.
    if (++sincePlaced == 1) {
      // Checked on the first frame after placement only, because from then on the baby moves by
      // itself. A sideways shift of 0.2 or more rejects the spot; height is ignored.
      engine::Vector3 off = baby->transform().position() - *walker.start;
      off.y = 0;
      a.placed = glm::length(off) < 0.2f;
      if (!a.placed) break;
    }
    const std::int64_t frame = eng.time().frameCount();
    // A cone of any chaser counts as a sighting, and only the first frame is kept; ownCone below
    // tells whether the approached chaser was among those that saw.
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
    // StopsWhenSeen is finished here, while LiftsAtFreeze plays on to show whether the baby is
    // still caught.
    if (eng.time().timeScale() == 0.0f && !a.frozen) {
      a.frozen = frame;
      if (thumb == ApproachThumb::StopsWhenSeen) break;
    }
  }
  // The loop stops right after the frame that ended the session, so the current frame count is
  // that of the catch. Leaving the loop for another reason leaves lost empty.
  if (session.ended() && !session.won()) a.lost = eng.time().frameCount();
  if (Player* baby = session.baby()) a.baby = baby->transform().position();
  return a;
}

std::string FrameText(const std::optional<std::int64_t>& frame) {
  return frame ? fmt::format("frame {}", *frame) : "never";
}

BearingSweep SweepBearings(const std::filesystem::path& contentDir, int level) {
  BearingSweep sweep;
  int chasers = 1;  // until the first approach has counted them
  // The bound grows inside the loop: it starts at 1, and in a level with three chasers the first
  // approach raises it to 3. In a level with none, the bearings of chaser 0 all come back unplaced
  // and count for nothing.
  for (int chaser = 0; chaser < chasers; ++chaser) {
    for (const Bearing& b : kBearings) {
      const ChaserApproach a = ApproachChaser(contentDir, level, chaser, b.degrees, ApproachThumb::StopsWhenSeen);
      chasers = std::max(chasers, a.chasers);
      if (!a.placed) continue;
      ++sweep.placed;
      // The approach breaks off at the first frozen frame, so a catch recorded here came no later
      // than that.
      if (!a.lost) continue;
      if (!a.seen) ++sweep.unsighted;
      sweep.unwarned.push_back(fmt::format("Level{} chaser {} from the {}: seen {}, frozen {}, caught {}, baby at ({:.2f}, {:.2f}): {}",
                                           level, chaser, b.name, FrameText(a.seen), FrameText(a.frozen),
                                           FrameText(a.lost), a.baby.x, a.baby.z,
                                           a.seen ? "caught before the freeze" : "caught without a sighting"));
    }
  }
  return sweep;
}

}  // namespace report
