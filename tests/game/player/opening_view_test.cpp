// The room in view at the start of every shipped level, through the scene's own camera and
// its screen projection, on a 9:16 and a 9:21 portrait screen (headless: the projection
// needs no pictures): each chaser, the object and the finish lie inside the frame on the
// first frame or are shown by the opening before the game camera takes over.
// SNEAKLING_OPENING_TABLE=1 prints, per level and shape, what the first frame holds;
// SNEAKLING_LAST_LEVEL=N measures through level N.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "game/chasers/chaser.hpp"
#include "game/player/camera_director.hpp"
#include "game/setpieces/chain_reaction_object.hpp"
#include "game/setpieces/finish.hpp"
#include "game/setpieces/interactable_object.hpp"
#include "engine/input/autopilot.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/render/render_world.hpp"
#include "tests/support/test_engine.hpp"
#include "tools/solver/level_session.hpp"

namespace engine {
namespace {


struct Thing {
  std::string name;
  Handle<Transform> at;
  bool first = false, shown = false;
};

std::vector<Thing> ThingsToSee() {
  std::vector<Thing> things;
  for (Chaser* c : FindObjectsOfType<Chaser>(true)) things.push_back({c->gameObject().name(), &c->transform()});
  for (InteractableObject* o : FindObjectsOfType<InteractableObject>(true)) things.push_back({"the object", &o->transform()});
  for (ChainReactionObject* o : FindObjectsOfType<ChainReactionObject>(true)) things.push_back({"the object", &o->transform()});
  for (Finish* f : FindObjectsOfType<Finish>(true)) things.push_back({"the finish", &f->transform()});
  return things;
}

bool InFrame(const Vector3& p) {
  const Camera* cam = Camera::main();
  if (!cam) return false;
  const Vector3 v = cam->WorldToViewportPoint(p);
  return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

struct Shape {
  const char* name;
  int width, height;
};

TEST(OpeningView, EveryChaserTheObjectAndTheFinishAreShownBeforePlayBegins) {
  const Shape shapes[] = {{"9:16", 1080, 1920}, {"9:21", 1080, 2520}};
  std::string table;
  for (int level = 1, last = LastLevelMeasured(); level <= last; ++level)
    for (const Shape& shape : shapes) {
      solver::LevelSession session(SNEAKLING_CONTENT_DIR, level);
      session.engine().GetService<RenderWorld>().set_screenSize(
          Vector2(static_cast<float>(shape.width), static_cast<float>(shape.height)));
      session.Start();
      for (int frame = 0; frame < 60 && !session.baby(); ++frame) session.Frame();
      ASSERT_NE(session.baby(), nullptr) << "Level" << level;
      auto* director = FindObjectOfType<GameAssets::Scripts::CameraDirector>();
      ASSERT_NE(director, nullptr);
      std::vector<Thing> things = ThingsToSee();
      ASSERT_FALSE(things.empty()) << "Level" << level;
      // Until the opening is over, and at least the curtain's time.
      for (int frame = 0; frame < 240 && (frame < 40 || director->OpeningPlays()); ++frame) {
        session.Frame();
        for (Thing& t : things)
          if (const Transform* tr = t.at.get(); tr && InFrame(tr->position())) {
            t.shown = true;
            if (frame == 0) t.first = true;
          }
      }
      std::string missing, offFirst;
      for (const Thing& t : things) {
        if (!t.shown) missing += " " + t.name;
        if (!t.first) offFirst += " " + t.name;
      }
      table += fmt::format("Level{} {}: first frame {}, opening {}\n", level, shape.name,
                           offFirst.empty() ? "holds everything" : "misses" + offFirst,
                           missing.empty() ? "shows everything" : "misses" + missing);
      EXPECT_TRUE(missing.empty()) << "Level" << level << " at " << shape.name << " never shows:" << missing;
    }
  if (std::getenv("SNEAKLING_OPENING_TABLE")) std::fputs(table.c_str(), stdout);
}

TEST(OpeningView, TheFirstTouchHandsTheViewBackToTheGameCamera) {
  solver::LevelSession session(SNEAKLING_CONTENT_DIR, 14);
  Autopilot finger(session.engine());
  session.Start();
  for (int frame = 0; frame < 60 && !session.baby(); ++frame) session.Frame();
  session.Frame();
  auto* director = FindObjectOfType<GameAssets::Scripts::CameraDirector>();
  auto* camera = FindObjectOfType<FollowCamera>();
  ASSERT_TRUE(director && camera);
  const float frameWidth = 13;  // the level's own
  ASSERT_TRUE(director->OpeningPlays()) << "the room is wider than the game camera's view";
  EXPECT_GT(camera->frameWidth, frameWidth);
  finger.Tap(finger.anchor());
  session.Frame();
  session.Frame();
  EXPECT_FALSE(director->OpeningPlays());
  EXPECT_FLOAT_EQ(camera->frameWidth, frameWidth);
  EXPECT_TRUE(camera->keepInBounds);
}

}  // namespace
}  // namespace engine
