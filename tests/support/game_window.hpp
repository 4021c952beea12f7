#pragma once
// The shipped game in an offscreen window (Mesa, no display) at a chosen level, for tests
// that look at what a player sees. Pictures go to build/<type>/shots/ for people to look at.
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "tests/support/gl_driver.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {

class GameObject;

class GameWindow {
 public:
  // Opens "Game" at level `level` and runs until that level's scene is loaded and, when
  // `settle`, until the curtain over the loading has lifted.
  explicit GameWindow(int level, bool settle = true, int width = 540, int height = 960);
  ~GameWindow();

  Engine& engine() { return *t_; }
  TestEngine& test() { return t_; }
  void Frames(int n) { t_.Frames(n); }
  // A finger on the screen (pixels, origin bottom left), delivered in the next frame.
  void Down(Vector2 p, int id = 0);
  void Up(Vector2 p, int id = 0);
  // The first active object of that name in the open scenes, or null.
  GameObject* Find(const std::string& name);

  // Renders one frame, keeps its pixels and writes them to shots/NAME.png.
  void Capture(const std::string& name);
  // Draws the current state again without running a frame and keeps its pixels (nothing
  // moves between two redraws: for comparing pictures that differ in one setting).
  void Redraw();
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  Color At(int x, int y) const;  // of the last capture, origin bottom left
  int width() const { return w_; }
  int height() const { return h_; }
  // The screen point (pixels) of a world point through the main camera.
  Vector2 ScreenOf(Vector3 world) const;

 private:
  TestEngine t_;
  std::vector<std::uint8_t> pixels_;
  int w_ = 0, h_ = 0;
};

}  // namespace engine
