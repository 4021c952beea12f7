/*
 * Brings the whole game up in a test process and lets a test poke and look at it. The constructor
 * sets up video, GL and the screen size before it loads "Game", then runs frames until the level's
 * scene appears. Fingers are queued as platform events and wait for the next frame. Capture and
 * Redraw fill one shared pixel buffer with its width and height, so At needs one of them to have
 * run first.
 */
#include "tests/support/game_window.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/touch.hpp"
#include "engine/platform/events.hpp"
#include "engine/platform/platform.hpp"
#include "engine/desktop/sdl_platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/renderer.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace engine {

GameWindow::GameWindow(int level, bool settle, int width, int height) : t_(SNEAKLING_CONTENT_DIR) {
  // SDL takes its video driver from the environment when video starts, so this comes before the
  // platform is made.
  UseOffscreenGl();
  auto& ps = t_->GetService<PlatformService>();
  WindowOptions w;
  w.vsync = false;
  w.width = width;
  w.height = height;
  ps.Set(std::make_unique<SdlPlatform>(w));
  t_->GetService<Renderer>().InitGl();
  // Drawing and touch are given the same drawable size, so a finger's position and a pixel share
  // one scale.
  const Vector2 size = ps.platform().drawableSize();
  t_->GetService<RenderWorld>().set_screenSize(size);
  t_->GetService<Touch>().SetScreenSize(size);
  EXPECT_EQ(playback::OpenLevelOnNextLoad(*t_, level), "");
  t_->scenes().LoadScene("Game", LoadSceneMode::Single);
  const std::string scene = "Level" + std::to_string(level);
  for (int i = 0; i < 30; ++i) {
    t_.Frames(1);
    for (auto& s : t_->scenes().scenes())
      if (s->name() == scene) {
        if (settle) t_.Seconds(0.6);
        return;
      }
  }
  ADD_FAILURE() << scene << " did not load in 30 frames";
}

GameWindow::~GameWindow() = default;

void GameWindow::Down(Vector2 p, int id) {
  t_->GetService<PlatformEvents>().Push(FingerEvent{id, p, FingerEvent::Phase::Down});
}

void GameWindow::Up(Vector2 p, int id) {
  t_->GetService<PlatformEvents>().Push(FingerEvent{id, p, FingerEvent::Phase::Up});
}

namespace {
// Depth first, a parent before its children. An inactive object of the right name is passed over
// and the search goes on.
GameObject* FindIn(GameObject& go, const std::string& name) {
  if (go.name() == name && go.activeInHierarchy()) return &go;
  for (Transform* c : go.transform().children())
    if (GameObject* found = FindIn(c->gameObject(), name)) return found;
  return nullptr;
}
}  // namespace

GameObject* GameWindow::Find(const std::string& name) {
  for (auto& s : t_->scenes().scenes())
    for (GameObject* root : s->GetRootGameObjects())
      if (GameObject* found = FindIn(*root, name)) return found;
  return nullptr;
}

void GameWindow::Capture(const std::string& name) {
  t_.Frames(1);
  // A failed ASSERT returns from Capture alone; the calling test runs on.
  ASSERT_TRUE(CurrentPlatform().ReadPixels(pixels_, w_, h_));
  const std::filesystem::path dir = std::filesystem::path(SNEAKLING_BUILD_DIR) / "shots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(WritePng(dir / (name + ".png"), pixels_, w_, h_));
}

void GameWindow::Redraw() {
  t_->GetService<Renderer>().Render(t_->GetService<RenderWorld>().screenSize());
  ASSERT_TRUE(CurrentPlatform().ReadPixels(pixels_, w_, h_));
}

Color GameWindow::At(int x, int y) const {
  // Four bytes a pixel, row after row: at a width of 540, pixel (2, 1) starts at byte (540 + 2) *
  // 4 = 2168.
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

Vector2 GameWindow::ScreenOf(Vector3 world) const {
  const Camera* cam = Camera::main();
  if (!cam) return Vector2(-1.0f);
  const Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace engine
