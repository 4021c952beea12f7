// The time freeze as a player sees it, in the shipped third level (a parent on a post,
// and hiding): a seeing cone flashes,
// then the screen darkens with the cone red and a hand saying to lift the finger; lifting
// it brings the picture back.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/core/transform.hpp"
#include "game/chasers/chaser.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/player/freeze_cue.hpp"
#include "game/player/player.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

// Of the upper half, away from the hand and the prompt.
float UpperBrightness(const GameWindow& w) {
  float sum = 0;
  int n = 0;
  for (int y = w.height() / 2; y < w.height(); y += 8)
    for (int x = 0; x < w.width(); x += 8, ++n) sum += Brightness(w.At(x, y));
  return sum / static_cast<float>(n);
}

TEST(FreezeCue, FlashesTheSeeingConeThenDarkensAndPromptsUntilTheFingerLifts) {
  GameWindow w(3);
  auto* cue = FindObjectOfType<GameAssets::Scripts::FreezeCue>();
  ASSERT_NE(cue, nullptr);
  std::vector<ConeOfVision*> cones = FindObjectsOfType<ConeOfVision>();
  ASSERT_EQ(cones.size(), 1u) << "the third level has one parent on a post";
  ConeOfVision* cone = cones.front();
  MeshRenderer* fan = cone->visionMeshFilter.get();
  ASSERT_NE(fan, nullptr);
  Material* normal = fan->material;
  ASSERT_NE(cue->alertMaterial, nullptr);
  ASSERT_NE(normal, cue->alertMaterial);

  // Start the attempt with a finger held low on the screen, away from every button.
  const Vector2 finger(270, 150);
  w.Down(finger);
  w.Frames(5);
  w.Capture("freeze_before");
  const float open = UpperBrightness(w);

  // The baby crawls into view of the parent: four metres along the gaze, kept there as the
  // parent looks around until the cone sees it.
  GameObject* baby = w.Find("Baby");
  ASSERT_NE(baby, nullptr);
  const Transform& eye = cone->transform();
  auto gaze = [&] { return glm::normalize(Vector3(eye.forward().x, 0, eye.forward().z)); };
  bool alert = false, plain = false;
  int frames = 0;
  for (; frames < 400 && GameTime().timeScale() != 0.0f; ++frames) {
    if (!cone->DetectedTarget()) baby->transform().set_position(Vector3(eye.position().x, 0, eye.position().z) + gaze() * 4.0f);
    w.Frames(1);
    if (cone->DetectedTarget()) (fan->material == cue->alertMaterial ? alert : plain) = true;
  }
  ASSERT_EQ(GameTime().timeScale(), 0.0f) << "no freeze within " << frames << " frames";
  EXPECT_TRUE(alert && plain) << "a seeing cone flashes before the freeze";
  w.Frames(3);
  w.Capture("freeze_on");
  EXPECT_EQ(fan->material, cue->alertMaterial) << "the cone that saw stays red while frozen";
  EXPECT_LT(UpperBrightness(w), open * 0.6f) << "the frozen screen is darker";
  // Inside the fan, a metre along the gaze, the frame is red rather than yellow.
  const Vector2 inFan = w.ScreenOf(Vector3(eye.position().x, 0.02f, eye.position().z) + gaze() * 1.0f);
  const Color fanPixel = w.At(static_cast<int>(inFan.x), static_cast<int>(inFan.y));
  EXPECT_GT(fanPixel.r, fanPixel.g * 1.6f) << "fan pixel " << fanPixel.r << " " << fanPixel.g << " " << fanPixel.b;
  // The hand and the prompt: white pixels low on the screen.
  int white = 0;
  for (int y = 40; y < 300; y += 2)
    for (int x = 0; x < w.width(); x += 2) {
      const Color c = w.At(x, y);
      white += c.r > 0.7f && c.g > 0.7f && c.b > 0.7f;
    }
  EXPECT_GT(white, 400) << "the hand and its line are drawn";
  GameObject* prompt = w.Find("Prompt");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetComponent<TextMesh>()->text, "Lift your finger to hide") << "the third level has hiding";

  w.Up(finger);
  w.Frames(3);
  EXPECT_EQ(GameTime().timeScale(), 1.0f);
  w.Capture("freeze_lifted");
  EXPECT_EQ(w.Find("Prompt"), nullptr) << "the overlay goes with the freeze";
  EXPECT_GT(UpperBrightness(w), open * 0.85f);
}

// A catch inside the 0.3 s between the sighting and the freeze: the freeze still comes (time
// stands still until the finger lifts), but the fail screen shows without the hand, the
// prompt or the darkening over it.
TEST(FreezeCue, StaysOffOverTheFailScreen) {
  GameWindow w(3);
  std::vector<ConeOfVision*> cones = FindObjectsOfType<ConeOfVision>();
  ASSERT_EQ(cones.size(), 1u);
  ConeOfVision* cone = cones.front();
  const Vector2 finger(270, 150);
  w.Down(finger);
  w.Frames(5);
  GameObject* baby = w.Find("Baby");
  ASSERT_NE(baby, nullptr);
  const Transform& eye = cone->transform();
  for (int frames = 0; frames < 400 && !cone->DetectedTarget(); ++frames) {
    const Vector3 gaze = glm::normalize(Vector3(eye.forward().x, 0, eye.forward().z));
    baby->transform().set_position(Vector3(eye.position().x, 0, eye.position().z) + gaze * 4.0f);
    w.Frames(1);
  }
  ASSERT_NE(cone->DetectedTarget(), nullptr) << "the cone never saw the baby";
  w.Frames(3);  // the movement reports the detection
  ASSERT_NE(GameTime().timeScale(), 0.0f);
  // Straight into the parent's hands, well inside the freeze's delay.
  GameObject* hands = w.Find("Catch");
  ASSERT_NE(hands, nullptr);
  const Vector3 at = hands->transform().position();
  baby->transform().set_position(Vector3(at.x, 0, at.z));
  for (int frames = 0; frames < 120 && GameTime().timeScale() != 0.0f; ++frames) w.Frames(1);
  ASSERT_EQ(GameTime().timeScale(), 0.0f) << "the freeze still follows the sighting";
  w.Frames(30);
  ASSERT_NE(w.Find("Fail Panel"), nullptr) << "the catch ends the attempt";
  w.Capture("freeze_after_catch");
  EXPECT_EQ(w.Find("Prompt"), nullptr) << "no prompt over the fail screen";
  EXPECT_EQ(w.Find("Overlay"), nullptr) << "no darkening or hand over the fail screen";
  auto* cue = FindObjectOfType<GameAssets::Scripts::FreezeCue>();
  ASSERT_NE(cue, nullptr);
  EXPECT_NE(cone->visionMeshFilter->material, cue->alertMaterial) << "no red fan over the fail screen";
}

}  // namespace
}  // namespace engine
