/*
 * Checks animation assets at two levels. The first test loads good clips and samples their tracks
 * directly, without an animator; the second writes broken clips and controllers to a temporary
 * folder and checks the error that loading each one raises. Both go through the engine's asset
 * loader, so parsing is covered along with the sampling and validation.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/animator_controller.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
  // Does nothing if the folder is already there, so repeated writes to one place are fine.
  std::filesystem::create_directories(file.parent_path());
  // The unnamed stream is destroyed at the end of the statement, which flushes the text before a
  // loader opens the file.
  std::ofstream(file) << text;
}

TEST(AnimationClip, SlerpsRotationsWrapsLoopsAndHoldsOneShots) {
  TestEngine t;
  AnimationClip* walk = t->assets().Load<AnimationClip>("anim_walk");
  EXPECT_FLOAT_EQ(walk->length, 1.0f);
  // This clip loops: 1.25 s into a length of 1 s wraps to 0.25 s.
  EXPECT_FLOAT_EQ(walk->ClipTime(1.25f), 0.25f);
  Quaternion q;
  // An assertion, because q holds no sampled value to compare if the track has no rotation.
  ASSERT_TRUE(AnimationClip::SampleRotation(walk->tracks[0], 0.25f, q));
  EXPECT_LT(math::Angle(q, math::Euler(20, 0, 0)), 0.01f);
  Vector3 p;
  // The track turns its bone without moving it; the false result says so, and p is not to be used.
  EXPECT_FALSE(AnimationClip::SamplePosition(walk->tracks[0], 0.25f, p));
  AnimationClip* angry = t->assets().Load<AnimationClip>("anim_angry");
  // A one-shot clip stops at its end instead of wrapping, so 3 s is held at 0.5 s and the last
  // pose stays.
  EXPECT_FLOAT_EQ(angry->ClipTime(3.0f), 0.5f);
  ASSERT_TRUE(AnimationClip::SampleRotation(angry->tracks[0], angry->ClipTime(3.0f), q));
  EXPECT_LT(math::Angle(q, math::Euler(30, 0, 0)), 0.01f);

  // Keys on either side of the 180-degree seam turn the short way through it.
  BoneTrack seam{"b", {{0, math::Euler(0, 170, 0)}, {1, math::Euler(0, -170, 0)}}, {}};
  // From 170 to -170 degrees is 20 degrees through 180, so halfway is 180. Averaging the two
  // numbers would give 0, facing the opposite way.
  ASSERT_TRUE(AnimationClip::SampleRotation(seam, 0.5f, q));
  EXPECT_LT(math::Angle(q, math::Euler(0, 180, 0)), 0.01f);
}

TEST(AnimContent, BadFilesNameTheirPlaceAndWhatWasExpected) {
  struct Case {
    const char* body;
    const char* message;
  };
  const std::string clip = R"("clip": "ok")";
  // Indices in the expected places count from zero and point at the entry that breaks the rule:
  // with key times 0.5 then 0.2, the blame falls on /position/1, and a repeated state name is
  // reported at its second declaration.
  const Case cases[] = {
      {R"({"type": "AnimationClip", "tracks": [{"bone": "a", "rotation": [[0, 1, 2]]}]})",
       "at /tracks/0/rotation/0: expected a key [time, x, y, z]"},
      {R"({"type": "AnimationClip", "tracks": [{"bone": "a", "position": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})",
       "at /tracks/0/position/1: key times must increase"},
      {R"({"type": "AnimationClip", "tracks": [{"rotation": []}]})", "at /tracks/0: a track needs a \"bone\""},
      {R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "ok"}],
          "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "at /transitions/0/to: no state is named \"B\""},
      {R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "ok"}],
          "transitions": [{"from": "Any", "to": "A", "exitTime": 1}]})",
       "at /transitions/0/from: no state is named \"Any\" (use \"*\" for any state)"},
      {R"({"type": "AnimatorController", "parameters": [{"name": "Walk"}], "states": [{"name": "A", "clip": "ok"}],
          "transitions": [{"to": "A", "conditions": [{"parameter": "Walk", "mode": "Equals", "value": 1}]}]})",
       "at /transitions/0/conditions/0/mode: parameter \"Walk\" is a bool; expected If or IfNot"},
      {R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "ok"}],
          "transitions": [{"to": "A", "conditions": [{"parameter": "pose", "mode": "Equals"}]}]})",
       "at /transitions/0/conditions/0/parameter: no parameter is named \"pose\""},
      {R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "ok"}], "transitions": [{"to": "A"}]})",
       "at /transitions/0: a transition needs conditions or an exit time"},
      {R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "ok"}, {"name": "A", "clip": "ok"}]})",
       "at /states/1: state \"A\" is declared twice"},
      {R"({"type": "AnimatorController", "states": [{"name": "A"}]})", "at /states/0: state \"A\" needs a \"clip\""},
      {R"({"type": "AnimatorController", "defaultState": "B", "states": [{"name": "A", "clip": "ok"}]})",
       "at /defaultState: no state is named \"B\""},
      {R"({"type": "AnimatorController", "parameters": [{"name": "n", "type": "Int", "default": true}], "states": []})",
       "at /parameters/0/default: expected an integer for parameter \"n\", found the value true"},
      {R"({"type": "AnimatorController", "parameters": [{"name": "n", "type": "Float"}]})",
       "at /parameters/0/type: expected one of Bool, Int"},
  };
  const auto dir = MakeTempDir("anim-content");
  // The controllers below name this clip. It has to load, or they would fail on the reference
  // instead of on the mistake each one is meant to show.
  Write(dir / "ok.json", R"({"type": "AnimationClip", "tracks": []})");
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "bad" + std::to_string(n++);
    Write(dir / (id + ".json"), c.body);
    // A new engine for each case, so no asset or error state carries over from the previous one.
    TestEngine t(dir);
    try {
      t->assets().Load(id);
      // Reached only if the load did not throw. It records the failure without stopping, so the
      // remaining cases still run.
      ADD_FAILURE() << "loaded: " << c.body;
    } catch (const ContentError& e) {
      const std::string what = e.what();
      // File name and message are searched for separately, so the temporary folder's path does not
      // matter.
      EXPECT_NE(what.find(id + ".json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what << "\n wanted: " << c.message;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
