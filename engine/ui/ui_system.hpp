#pragma once
// Lays out and draws the canvases after the scene, and turns finger presses on buttons
// into clicks (pressed and released over the same button).
#include <functional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/rx/disposable.hpp"
#include "engine/ui/ui_batch.hpp"

namespace engine {

class Canvas;
class Graphic;
class Button;
class GameObject;

struct ScreenInsets;

// The part of a `screen`-sized window inside the insets (drawable pixels, origin bottom left).
UiRect SafeArea(Vector2 screen, const ScreenInsets& insets);

class UiSystem final : public Service {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  void Add(Canvas* c) { canvases_.push_back(c); }
  void Remove(Canvas* c) { std::erase(canvases_, c); }
  // Graphics with no canvas (a level's waypoint arrow): drawn over the whole screen after
  // the canvases, at a canvas's default scale.
  void AddFree(Graphic* g) { free_.push_back(g); }
  void RemoveFree(Graphic* g) { std::erase(free_, g); }

  // Visits every active object of every canvas in drawing order with its screen rect.
  void Layout(Vector2 screen, const std::function<void(GameObject&, const UiRect&, float scale)>& visit);
  // The screen rect of an object under a canvas (tests, the joystick's area).
  bool RectOf(const GameObject& go, UiRect& out);
  // The topmost interactable button under a point, or null.
  Button* ButtonAt(Vector2 screen);

  void Draw(Vector2 screen);
  UiBatch& batch() { return batch_; }

 private:
  void OnFinger(int id, Vector2 position, int phase);

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<Graphic*> free_;
  UiBatch batch_;
  int overlay_ = 0;
  rx::Disposable fingerDown_, fingerUp_;
  Handle<Button> pressed_;
  int pressedFinger_ = -1;
};

}  // namespace engine
