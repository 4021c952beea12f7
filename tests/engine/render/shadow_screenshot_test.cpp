// Shadows as seen on screen, on a GL 3.3 core and on a GLES 3.0 context of the offscreen
// driver: the floor under a box lit from above and to the side is darker than the open
// floor beside it, unless the box casts none or the floor receives none.
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/renderer.hpp"
#include "engine/desktop/sdl_library.hpp"
#include "tests/support/gl_driver.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// One offscreen window with a context of the asked profile; empty when the driver has none.
class GlContext {
 public:
  explicit GlContext(bool gles) {
    UseOffscreenGl();
    if (engine::Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    video_ = true;
    engine::Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    engine::Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    engine::Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    engine::Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    engine::Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    window_ = engine::Sdl().SDL_CreateWindow("shadows", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) gl_ = engine::Sdl().SDL_GL_CreateContext(window_);
    if (gl_) engine::Sdl().SDL_GL_MakeCurrent(window_, gl_);
  }
  ~GlContext() {
    if (gl_) engine::Sdl().SDL_GL_DeleteContext(gl_);
    if (window_) engine::Sdl().SDL_DestroyWindow(window_);
    if (video_) engine::Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool ok() const { return gl_ != nullptr; }

 private:
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
};

struct ShadowCase {
  const char* name;
  const char* mesh;
  bool castShadows, receiveShadows, shadowExpected;
};

// A sphere (stretched to the box's size) casts through its coarser shadow twin.
const ShadowCase kCases[] = {
    {"box casts on the floor", "box", true, true, true},
    {"box casts none", "box", false, true, false},
    {"floor receives none", "box", true, false, false},
    {"sphere casts on the floor", "sphere", true, true, true},
};

struct CameraCase {
  const char* name;
  Vector3 boxAt;
  Vector3 cameraOffset;  // from the box
  float pitch;
};

// Overhead at the middle of a 20 x 20 level, and the demo room's follow camera near a corner.
const CameraCase kCameras[] = {
    {"overhead", {0, 0, 0}, {0, 10, 0}, 90},
    {"follow camera at a corner", {6, 0, -5}, {0, 7.63f, -4.77f}, 58},
};

class ShadowScreenshot : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!context_.ok()) GTEST_SKIP() << (GetParam() ? "no GLES 3.0" : "no GL 3.3 core") << " context: " << engine::Sdl().SDL_GetError();
    ASSERT_EQ(epoxy_is_desktop_gl(), !GetParam());
    eng_->GetService<Renderer>().InitGl();
    eng_->GetService<RenderWorld>().set_screenSize({kWidth, kHeight});

    auto* sun = GameObject::Create("Sun");
    sun->transform().set_rotation(math::Euler(50, 120, 0));
    light_ = sun->AddComponent<Light>();
    light_->color = Color(1, 1, 1, 1);
    light_->intensity = 0.6f;
    light_->ambientColor = Color(0.3f, 0.3f, 0.3f, 1);
    light_->shadowStrength = 0.6f;

    auto* floor = GameObject::Create("Floor");
    floor->transform().set_localScale({2, 1, 2});
    floor_ = floor->AddComponent<MeshRenderer>();
    floor_->SetPrimitive("plane");
    floor_->castShadows = false;
    floor_->material = MakeMaterial("test/floor", Color(1, 1, 1, 1));

    auto* box = GameObject::Create("Box");
    box->transform().set_localScale({1, 2, 1});
    box_ = box->AddComponent<MeshRenderer>();
    box_->material = MakeMaterial("test/box", Color(0.8f, 0.2f, 0.2f, 1));

    camera_ = GameObject::Create("Camera")->AddComponent<Camera>();
  }
  Material* MakeMaterial(const std::string& id, Color c) {
    auto m = std::make_unique<Material>();
    m->set_color(c);
    return static_cast<Material*>(eng_->assets().Add(id, std::move(m)));
  }
  void Place(const CameraCase& c) {
    box_->transform().set_position(c.boxAt + Vector3(0, 1, 0));
    camera_->transform().SetPositionAndRotation(c.boxAt + c.cameraOffset, math::Euler(c.pitch, 0, 0));
  }
  void Capture() {
    eng_.Frames(1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    pixels_.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // Mean brightness of a 7 x 7 pixel patch around where a world point shows.
  float Brightness(const Vector3& world) const {
    const Vector3 s = camera_->WorldToScreenPoint(world);
    float sum = 0;
    int n = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx, ++n) {
        const int x = static_cast<int>(s.x) + dx, y = static_cast<int>(s.y) + dy;
        const std::uint8_t* q = &pixels_[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        sum += static_cast<float>(q[0] + q[1] + q[2]) / (3.0f * 255.0f);
      }
    return sum / static_cast<float>(n);
  }

  GlContext context_{GetParam()};
  TestEngine eng_;
  Light* light_ = nullptr;
  MeshRenderer *floor_ = nullptr, *box_ = nullptr;
  Camera* camera_ = nullptr;
  std::vector<std::uint8_t> pixels_;
};

TEST_P(ShadowScreenshot, FloorBehindABoxFromTheLightIsDarker) {
  // The box is 2 tall, the sun 50 degrees up: its shadow runs about 2.2 from the box's
  // middle along the light, and the box's edge is 0.58 out that way.
  const Vector3 d = light_->direction();
  const Vector3 along = glm::normalize(Vector3(d.x, 0, d.z));
  for (const CameraCase& cam : kCameras) {
    float tops[std::size(kCases)] = {};
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      const ShadowCase& c = kCases[i];
      SCOPED_TRACE(fmt::format("{}, {}", cam.name, c.name));
      Place(cam);
      box_->SetPrimitive(c.mesh);
      box_->castShadows = c.castShadows;
      floor_->receiveShadows = c.receiveShadows;
      Capture();
      const float shadowed = Brightness(cam.boxAt + along * 1.2f);
      const float open = Brightness(cam.boxAt - along * 1.2f);
      const float beyond = Brightness(cam.boxAt + along * 3.2f);  // past the shadow's end
      tops[i] = Brightness(cam.boxAt + Vector3(0, 2, 0));
      EXPECT_GT(open, 0.5f) << "the lit floor";
      EXPECT_NEAR(beyond, open, 0.03f) << "no shadow past the box's reach";
      if (c.shadowExpected)
        EXPECT_LT(shadowed, open - 0.15f) << "shadowed " << shadowed << ", open " << open;
      else
        EXPECT_NEAR(shadowed, open, 0.03f);
    }
    // A caster does not shadow its own lit faces (acne, when the depth bias is short).
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      if (std::string_view(kCases[i].mesh) != "box") continue;  // a round top lights as it curves
      EXPECT_NEAR(tops[i], tops[1], 0.03f) << cam.name << ": the box's top, " << kCases[i].name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShadowScreenshot, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Gles30" : "GlCore33"; });

}  // namespace
}  // namespace engine
