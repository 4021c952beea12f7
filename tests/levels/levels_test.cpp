// The shipped levels, played headless on the shipped content: each walkthrough wins its
// level, a player who runs straight at the object (and lifts the finger whenever time
// freezes, as the game asks) loses every level that is not a breather, and every level
// passes the check.
//
// SNEAKLING_LEVEL_TRACE=1 prints where the baby and the chasers are twice a second while
// a straight run or a walkthrough plays: what a level designer needs when a level stops behaving.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/anim/animator.hpp"
#include "engine/input/autopilot.hpp"
#include "engine/input/touch.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/image.hpp"
#include "game/chasers/chaser.hpp"
#include "game/flow/level_loader.hpp"
#include "game/player/player.hpp"
#include "game/player/player_movement.hpp"
#include "engine/physics/collider.hpp"
#include "game/services/log_controller.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/playback/walkthrough_attempt.hpp"
#include "tools/playback/walkthrough_level_check.hpp"
#include "tools/playback/walkthrough_player.hpp"
#include "tools/playback/walkthrough_session.hpp"
#include "tools/report/thumb_run.hpp"
#include "game/setpieces/crawlable_object.hpp"
#include "game/setpieces/finish.hpp"
#include "game/setpieces/parent.hpp"
#include "game/setpieces/pool_color_changer.hpp"
#include "game/setpieces/ragdoll_controller.hpp"
#include "game/setpieces/shattered_object.hpp"
#include "game/setpieces/interactable_object.hpp"
#include "game/setpieces/other_baby.hpp"
#include "tests/support/test_engine.hpp"

namespace playback {
namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

int LevelsInBuildList() {
  const auto build = nlohmann::json::parse(std::ifstream(kContent / "build.json"));
  return static_cast<int>(build["scenes"].size()) - 1;
}

std::string Where(const engine::Vector3& p) { return fmt::format("({:.1f}, {:.1f})", p.x, p.z); }

// One attempt at a shipped level, headless. Without a walkthrough it is the straight run: a
// player who sees the object and runs at it, then runs straight for the finish once it is
// in hand, and answers a freeze by lifting the finger for a frame and touching again.
class LevelRun {
 public:
  struct Result {
    bool ended = false;
    bool won = false;
    double seconds = 0;
    std::string trace;
  };

  // With a walkthrough, its steps play instead of the straight run.
  // `inspect` sees the engine `afterSeconds` after the end.
  static Result Play(int level, const Walkthrough* walkthrough = nullptr, float afterSeconds = 0,
                     const std::function<void(engine::Engine&)>& inspect = {}, float timeLimit = 60) {
    engine::EngineOptions eo;
    eo.contentDir = kContent;
    const auto data = engine::MakeTempDir(fmt::format("straight-run-{}", level));
    eo.dataDir = data;
    eo.headless = true;
    Result r;
    {
      LogSwitchGuard quiet(true);
      engine::Engine eng(eo);
      GameAssets::Scripts::LogController::Install(eng);
      eng.GetService<engine::Touch>();
      const std::string problem = OpenLevelOnNextLoad(eng, level);
      EXPECT_TRUE(problem.empty()) << problem;
      OutcomeWatch outcome(eng);
      LevelRun run(eng);
      std::unique_ptr<WalkthroughPlayer> steps;
      if (walkthrough) {
        run.Stop();
        steps = std::make_unique<WalkthroughPlayer>(eng, *walkthrough);
      }
      eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
      const bool trace = std::getenv("SNEAKLING_LEVEL_TRACE") != nullptr;
      while (!outcome.ended() && eng.time().unscaledTime() < timeLimit) {
        eng.Frame(1.0f / 60.0f);
        if (trace && eng.time().frameCount() % 30 == 0) r.trace += run.Describe() + "\n";
      }
      r.seconds = eng.time().unscaledTime();
      // What follows the end (a fall, a ragdoll, a throw) is part of the trace.
      for (int i = 0; trace && i < 180; ++i) {
        eng.Frame(1.0f / 60.0f);
        if (eng.time().frameCount() % 30 == 0) r.trace += run.Describe() + "\n";
      }
      if (outcome.ended() && inspect) {
        eng.Run(static_cast<int>(afterSeconds * 60), 1.0f / 60.0f);
        inspect(eng);
      }
      r.ended = outcome.ended();
      r.won = outcome.won();
      if (trace) std::fputs(r.trace.c_str(), stdout);
    }
    std::filesystem::remove_all(data);
    return r;
  }

 private:
  explicit LevelRun(engine::Engine& eng) : eng_(eng), pilot_(eng) {
    system_ = eng_.AddSystem(engine::Phase::Input, WalkthroughPlayer::kInputOrder, [this] { Tick(); });
  }
  ~LevelRun() { Stop(); }
  void Stop() {
    if (system_) eng_.RemoveSystem(system_);
    system_ = 0;
  }

  void Tick() {
    Player* baby = eng_.FindObjectOfType<Player>();
    if (!baby || !baby->IsLevelLoaded()) return;
    if (!started_) {
      pilot_.Tap(pilot_.anchor());
      started_ = true;
      return;
    }
    if (eng_.time().timeScale() == 0.0f && pilot_.down()) {
      pilot_.Lift();
      return;
    }
    const engine::Vector3 at = baby->transform().position();
    engine::Vector3 goal = at;
    auto* object = eng_.FindObjectOfType<InteractableObject>();
    auto* finish = eng_.FindObjectOfType<Finish>();
    if (!baby->IsStealed() && object) goal = object->transform().position();
    else if (finish) goal = finish->transform().position();
    pilot_.Steer(engine::Autopilot::StickToward(at, goal, WalkthroughPlayer::kReferenceYaw));
  }

  std::string Describe() {
    std::string s = fmt::format("t={:.1f}{}", eng_.time().unscaledTime(), eng_.time().timeScale() == 0 ? " frozen" : "");
    if (Player* b = eng_.FindObjectOfType<Player>())
      s += fmt::format(" baby {}{}{}", Where(b->transform().position()), b->IsStealed() ? " carrying" : "",
                       b->IsDetected() ? " seen" : "");
    for (Chaser* c : eng_.FindObjectsOfType<Chaser>())
      s += fmt::format(" | {} {} yaw {:.0f}{}", c->gameObject().name(), Where(c->transform().position()),
                       c->transform().eulerAngles().y, c->CanMove() ? "" : " down");
    for (Parent* p : eng_.FindObjectsOfType<Parent>())
      if (p->ragdollController && !p->ragdollController->rigidbodies.empty() && p->ragdollController->rigidbodies[0])
        s += fmt::format(" | {} hips at {:.1f} high", p->gameObject().name(),
                         p->ragdollController->rigidbodies[0]->transform().position().y);
    if (auto* toy = eng_.FindObjectOfType<InteractableObject>())
      s += fmt::format(" | toy {} {:.1f} high", Where(toy->transform().position()), toy->transform().position().y);
    for (ShatteredObject* v : eng_.FindObjectsOfType<ShatteredObject>())
      if (v->baseModel)
        s += v->baseModel->gameObject().activeInHierarchy()
                 ? fmt::format(" | {} at {:.1f} high", v->gameObject().name(), v->baseModel->transform().position().y)
                 : fmt::format(" | {} broken", v->gameObject().name());
    return s;
  }

  engine::Engine& eng_;
  engine::Autopilot pilot_;
  bool started_ = false;
  int system_ = 0;
};

TEST(ShippedLevels, TheBuildListHoldsEveryLevelFileAfterGame) {
  const auto build = nlohmann::json::parse(std::ifstream(kContent / "build.json"));
  std::vector<std::string> want{"Game"};
  for (const levels::LevelFiles& f : levels::ListLevels(kContent)) want.push_back(fmt::format("Level{}", f.number));
  ASSERT_GT(want.size(), 1u);
  EXPECT_EQ(build["scenes"].get<std::vector<std::string>>(), want);
}

engine::GameObject* FindNamed(engine::Engine& eng, const std::string& name) {
  std::vector<engine::Transform*> open;
  for (auto& scene : eng.scenes().scenes())
    for (engine::GameObject* root : scene->GetRootGameObjects()) open.push_back(&root->transform());
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    if (t->gameObject().name() == name) return &t->gameObject();
    for (engine::Transform* c : t->children()) open.push_back(c);
  }
  return nullptr;
}

// The first level teaches the stick: its overlay comes up with the start touch on the first
// play only, and the second play of the same installation goes straight to the game.
TEST(ShippedLevels, TheFirstLevelShowsItsTutorialOnTheFirstPlayOnly) {
  const auto data = engine::MakeTempDir("levels-tutorial");
  for (bool first : {true, false}) {
    engine::EngineOptions eo;
    eo.contentDir = kContent;
    eo.dataDir = data;
    eo.headless = true;
    engine::Engine eng(eo);
    eng.GetService<engine::Touch>();
    eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
    eng.Run(10, 1.0f / 60.0f);
    ASSERT_NE(eng.scenes().GetSceneByName("Level1"), nullptr);
    engine::GameObject* overlay = FindNamed(eng, "Tutorial Content");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->activeInHierarchy()) << "nothing before the start touch";
    engine::Autopilot pilot(eng);
    pilot.Tap(pilot.anchor());
    eng.Run(2, 1.0f / 60.0f);
    EXPECT_EQ(overlay->activeInHierarchy(), first) << (first ? "first play" : "second play");
  }
  std::filesystem::remove_all(data);
}

// The fifth level's finish is the paddling pool: the thrown toy comes to rest in the water,
// inside the rim, not on the floor beside it.
TEST(ShippedLevels, TheFifthLevelsThrowLandsInThePool) {
  const Walkthrough w = LoadWalkthrough(kContent / "walkthroughs" / "Level5.json");
  engine::Vector3 toy(0.0f), pool(0.0f);
  bool found = false;
  const LevelRun::Result r = LevelRun::Play(5, &w, 3, [&](engine::Engine& eng) {
    engine::GameObject* thrown = FindNamed(eng, "InteractableObject");
    engine::GameObject* water = FindNamed(eng, "Pool");
    found = thrown && water;
    if (!found) return;
    toy = thrown->transform().position();
    pool = water->transform().position();
  });
  ASSERT_TRUE(r.ended && r.won);
  ASSERT_TRUE(found);
  const float off = glm::length(engine::Vector2(toy.x - pool.x, toy.z - pool.z));
  EXPECT_LT(off, 1.9f) << "toy at (" << toy.x << ", " << toy.y << ", " << toy.z << "), pool at (" << pool.x << ", "
                       << pool.z << ")";
  EXPECT_LT(toy.y, 0.8f) << "down in the water, not on the rim";
}

// Every fifth level closes a zone: winning it fills the bar and the silhouette on the
// win screen turns into that zone's picture.
TEST(ShippedLevels, WinningEachFifthLevelUnlocksItsZone) {
  for (int zone = 0; zone < 4; ++zone) {
    const int level = 5 * (zone + 1);
    SCOPED_TRACE(fmt::format("Level{}", level));
    const Walkthrough w = LoadWalkthrough(kContent / "walkthroughs" / fmt::format("Level{}.json", level));
    bool unlocked = false;
    std::string percent, icon;
    const LevelRun::Result r = LevelRun::Play(level, &w, 5, [&](engine::Engine& eng) {
      engine::GameObject* banner = FindNamed(eng, "Zone Unlocked");
      unlocked = banner && banner->activeInHierarchy();
      if (engine::GameObject* p = FindNamed(eng, "Percentage"))
        if (auto* text = p->GetComponent<engine::TextMesh>()) percent = text->text;
      if (engine::GameObject* i = FindNamed(eng, "Zone Icon"))
        if (auto* image = i->GetComponent<engine::Image>()) icon = image->sprite;
    });
    ASSERT_TRUE(r.ended && r.won);
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(percent, "%100");
    EXPECT_EQ(icon, fmt::format("generated/zoneicon/{}", zone));
  }
}

// Each walkthrough shows its level's set piece doing its part by the time the level is won.
TEST(ShippedLevels, EachWalkthroughSetsItsSetPieceOff) {
  using Check = std::function<bool(engine::Engine&)>;
  const Check tableTripped = [](engine::Engine& eng) {
    for (CrawlableObject* t : eng.FindObjectsOfType<CrawlableObject>())
      if (t->IsTriggered) return true;
    return false;
  };
  const Check ragdoll = [](engine::Engine& eng) {
    Parent* p = eng.FindObjectOfType<Parent>();
    return p && p->ragdollController && p->ragdollController->rigidbodies[0] &&
           p->ragdollController->rigidbodies[0]->transform().position().y < 1.6f;
  };
  const Check vaseBroken = [](engine::Engine& eng) {
    ShatteredObject* v = eng.FindObjectOfType<ShatteredObject>();
    return v && v->baseModel && !v->baseModel->gameObject().activeInHierarchy();
  };
  const Check poolGreen = [](engine::Engine& eng) {
    PoolColorChanger* pool = eng.FindObjectOfType<PoolColorChanger>();
    return pool && pool->greenMat && glm::distance(pool->greenMat->GetColor("_WaterColorDeep"), pool->greenColor) < 0.01f;
  };
  const Check otherBabyCheers = [](engine::Engine& eng) {
    OtherBaby* b = eng.FindObjectOfType<OtherBaby>();
    return b && b->animator && b->animator->IsInState("Second");
  };
  struct Case {
    int level;
    const char* what;
    Check happened;
  };
  const Case cases[] = {
      {1, "a chasing parent trips over the table", tableTripped},
      {2, "a chasing parent trips over the table", tableTripped},
      {4, "the mother collapses as a ragdoll", ragdoll},
      {5, "the dog trips over the table", tableTripped},
      {5, "the vase lies in pieces", vaseBroken},
      {5, "the pool the toy fell into turns green", poolGreen},
      {8, "the pool the toy fell into turns green", poolGreen},
      {9, "the band pushes the vase off the counter", vaseBroken},
      {10, "the mother collapses as a ragdoll", ragdoll},
      {10, "the band pushes the vase off the counter", vaseBroken},
      {11, "the other baby cheers", otherBabyCheers},
      {13, "the pool the toy fell into turns green", poolGreen},
      {14, "the band at the steal pushes the vase off the nightstand", vaseBroken},
      {15, "the father collapses as a ragdoll", ragdoll},
      {15, "the other baby cheers", otherBabyCheers},
      {18, "the pool the toy fell into turns green", poolGreen},
      {19, "the band pushes the vase off the bench", vaseBroken},
      {20, "the parent collapses as a ragdoll", ragdoll},
      {20, "the other baby cheers", otherBabyCheers},
      {20, "the band pushes the vase off the bench", vaseBroken},
  };
  for (const Case& c : cases) {
    const Walkthrough w = LoadWalkthrough(kContent / "walkthroughs" / fmt::format("Level{}.json", c.level));
    bool happened = false;
    const LevelRun::Result r =
        LevelRun::Play(c.level, &w, 3, [&](engine::Engine& eng) { happened = c.happened(eng); });
    EXPECT_TRUE(r.ended && r.won) << "Level" << c.level;
    EXPECT_TRUE(happened) << "Level" << c.level << ": " << c.what;
  }
}

// Crawling keeps the feet on the floor. Held still where the table check just reaches the
// first level's table, and under it, the baby stays at floor height and the crawl state
// holds instead of flickering as a lifted capsule moves the check point out of reach.
TEST(ShippedLevels, TheBabyCrawlsOnTheFloorBesideAndUnderATable) {
  const auto data = engine::MakeTempDir("levels-crawl");
  engine::EngineOptions eo;
  eo.contentDir = kContent;
  eo.dataDir = data;
  eo.headless = true;
  {
    LogSwitchGuard quiet(true);
    engine::Engine eng(eo);
    eng.GetService<engine::Touch>();
    eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
    eng.Run(10, 1.0f / 60.0f);
    Player* baby = eng.FindObjectOfType<Player>();
    CrawlableObject* table = eng.FindObjectOfType<CrawlableObject>();
    ASSERT_TRUE(baby && table);
    auto* movement = baby->gameObject().GetComponent<PlayerMovement>();
    const engine::Collider* volume = table->gameObject().GetComponent<engine::Collider>();
    ASSERT_TRUE(movement && volume);
    const engine::Bounds box = volume->bounds();
    const float floor = baby->transform().position().y;
    engine::Autopilot pilot(eng);
    pilot.Tap(pilot.anchor());
    eng.Run(2, 1.0f / 60.0f);
    pilot.Hold();
    struct Spot {
      const char* what;
      engine::Vector3 at;
    };
    const Spot spots[] = {
        {"0.9 beside the table's edge", {box.center().x, floor, box.max.z + 0.9f}},
        {"at the table check's very reach", {box.center().x, floor, box.max.z + 0.999f}},
        {"under the table", {box.center().x, floor, box.center().z}},
    };
    for (const Spot& spot : spots) {
      baby->transform().set_position(spot.at);
      eng.Run(30, 1.0f / 60.0f);
      int toggles = 0;
      bool crawling = movement->IsCrawling();
      float highest = -1e9f, lowest = 1e9f;
      for (int frame = 0; frame < 120; ++frame) {
        eng.Frame(1.0f / 60.0f);
        ASSERT_EQ(eng.time().timeScale(), 1.0f) << spot.what << ": nobody may see the baby here";
        if (movement->IsCrawling() != crawling) ++toggles;
        crawling = movement->IsCrawling();
        highest = std::max(highest, baby->transform().position().y);
        lowest = std::min(lowest, baby->transform().position().y);
      }
      EXPECT_TRUE(crawling) << spot.what;
      EXPECT_EQ(toggles, 0) << spot.what << ": the crawl state flickered";
      EXPECT_NEAR(highest, floor, 0.02f) << spot.what;
      EXPECT_NEAR(lowest, floor, 0.02f) << spot.what;
      const engine::Vector3 at = baby->transform().position();
      EXPECT_LT(glm::distance(engine::Vector2(at.x, at.z), engine::Vector2(spot.at.x, spot.at.z)), 0.05f)
          << spot.what << ": the baby held still";
    }
  }
  std::filesystem::remove_all(data);
}

TEST(ShippedLevels, EveryLevelPassesTheLevelCheck) {
  for (const std::string& problem : CheckLevels(kContent)) ADD_FAILURE() << problem;
}

TEST(ShippedLevels, EveryWalkthroughWinsItsLevel) {
  for (int n = 1; n <= LevelsInBuildList(); ++n) {
    AttemptOptions o;
    o.contentDir = kContent;
    o.level = n;
    const AttemptResult r =
        PlayWalkthrough(o, LoadWalkthrough(kContent / "walkthroughs" / fmt::format("Level{}.json", n)));
    EXPECT_EQ(r.outcome, AttemptResult::Outcome::Won) << DescribeResult(r);
    if (std::getenv("SNEAKLING_LEVEL_TRACE")) {
      const Walkthrough w = LoadWalkthrough(kContent / "walkthroughs" / fmt::format("Level{}.json", n));
      LevelRun::Play(n, &w);
    }
  }
}

// Each zone has one breather at the most.
TEST(ShippedLevels, EachZoneHasOneBreatherAtTheMost) {
  std::map<std::string, int> breathers;
  for (const levels::LevelFiles& f : levels::ListLevels(kContent)) {
    const levels::LevelSpec spec = levels::LoadLevel(f.source);
    if (spec.breather) ++breathers[spec.zone];
  }
  for (const auto& [zone, count] : breathers) EXPECT_LE(count, 1) << "the zone " << zone;
}

// Every level but a deliberate breather asks for more than running at the object (or the
// bucket) and back; SNEAKLING_LEVEL_TRACE=1 shows a straight run of the levels with a toy.
TEST(ShippedLevels, AStraightRunAtTheObjectLosesUnlessTheLevelIsABreather) {
  for (const levels::LevelFiles& f : levels::ListLevels(kContent)) {
    if (levels::LoadLevel(f.source).breather) continue;
    const report::ThumbResult r = report::RunThumb(kContent, f.number, 0);
    EXPECT_TRUE(r.ended && !r.won) << "Level" << f.number << (r.ended ? " was won" : " did not end") << " after "
                                   << r.seconds << " s";
    if (std::getenv("SNEAKLING_LEVEL_TRACE")) std::fputs(LevelRun::Play(f.number).trace.c_str(), stdout);
  }
}

}  // namespace
}  // namespace playback
