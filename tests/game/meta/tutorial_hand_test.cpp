// The first level's tutorial as a newcomer sees it: at the start touch a hand moves over a
// touch point, showing the drag, above the line of text; it goes a few seconds later.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

TEST(TutorialHand, DemonstratesTheDragAfterTheStartTouch) {
  GameWindow w(1);
  EXPECT_EQ(w.Find("Tutorial Content"), nullptr);
  w.Down({270, 150});
  w.Frames(2);
  w.Up({270, 150});
  w.Frames(10);
  GameObject* hand = w.Find("Hand");
  ASSERT_NE(w.Find("Tutorial Content"), nullptr) << "the first play shows the tutorial";
  ASSERT_NE(hand, nullptr);
  auto* rt = hand->GetComponent<RectTransform>();
  const Vector2 first = rt->anchoredPosition;
  w.Frames(20);
  w.Capture("tutorial_hand");
  EXPECT_GT(glm::length(rt->anchoredPosition - first), 40.0f) << "the hand moves: a drag, not a picture";
  w.test().Seconds(3.0);
  EXPECT_EQ(w.Find("Tutorial Content"), nullptr) << "and goes";
}

}  // namespace
}  // namespace engine
