// Rendered frames through the offscreen GL context (Mesa EGL, no display): checks what
// must be seen rather than exact pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/game_object.hpp"
#include "engine/core/profiler.hpp"
#include "engine/desktop/sdl_platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sector_mesh.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/gl_driver.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// Draws small scenes through the real renderer and judges them by the colours read back. SetUp
// opens an offscreen window and puts one camera over the origin; a test then builds its objects
// and calls Capture, which runs a frame and copies it into pixels_, w_ and h_. At reads that copy
// by pixel and AtWorld by world point through the camera, so a change to the scene shows only
// after another Capture. The draw count checks read the renderer's stats instead. Googletest
// builds a new fixture for each test, so objects and materials do not carry over.
class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Order matters: the offscreen driver is chosen before SDL starts its video, and GL calls need
    // a current context, so the platform goes in before InitGl.
    UseOffscreenGl();
    auto& ps = eng_->GetService<PlatformService>();
    WindowOptions w;
    w.vsync = false;
    ps.Set(std::make_unique<SdlPlatform>(w));
    eng_->GetService<Renderer>().InitGl();
    eng_->GetService<RenderWorld>().set_screenSize(ps.platform().drawableSize());
    auto* camGo = GameObject::Create("Camera");
    camera_ = camGo->AddComponent<Camera>();
    camera_->backgroundColor = Color(0, 0, 0, 1);
    camGo->transform().SetPositionAndRotation({0, 10, 0}, math::Euler(90, 0, 0));  // straight down, +Z up the screen
  }
  // Unlit, so a pixel shows the material's own colour and tests can expect exact blends without a
  // light. The asset store takes ownership; the returned pointer is only borrowed.
  Material* MakeMaterial(const std::string& id, Color c, bool transparent) {
    auto m = std::make_unique<Material>();
    m->shader = MaterialShader::Unlit;
    m->transparent = transparent;
    m->set_color(c);
    return static_cast<Material*>(eng_->assets().Add(id, std::move(m)));
  }
  // Returns void because ASSERT_TRUE can only be used in a function that does. Overwrites the
  // previous picture, so colours needed for comparison must be taken out first.
  void Capture() {
    eng_.Frames(1);
    ASSERT_TRUE(CurrentPlatform().ReadPixels(pixels_, w_, h_));
  }
  // The point is cut down to a whole pixel, four bytes each, rows packed without gaps: in a 540
  // wide frame, (10, 2) starts at byte (2 * 540 + 10) * 4 = 4360. There is no range check, so p
  // must lie inside the frame and a Capture must have come before.
  Color At(Vector2 p) const {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    const std::uint8_t* q = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
    return Color(q[0], q[1], q[2], q[3]) / 255.0f;
  }
  // Depth is dropped: the result is whatever was drawn at that pixel, which may be something in
  // front of p. Probes therefore name the height of the surface they mean to see.
  Color AtWorld(Vector3 p) const {
    const Vector3 s = camera_->WorldToScreenPoint(p);
    return At({s.x, s.y});
  }
  TestEngine eng_;
  Camera* camera_ = nullptr;
  std::vector<std::uint8_t> pixels_;
  int w_ = 0, h_ = 0;
};

TEST_F(Screenshot, FanColourFillsItsSectorAndNothingElse) {
  auto* fan = GameObject::Create("Fan");
  fan->transform().SetPositionAndRotation({0, 0, -1}, math::Euler(0, 30, 0));
  auto* r = fan->AddComponent<MeshRenderer>();
  r->material = MakeMaterial("test/fan", Color(1, 0, 0, 0.5f), true);
  auto* sector = fan->AddComponent<SectorMesh>();
  sector->angle = 60;
  sector->radius = 3;
  sector->Rebuild();
  Capture();
  EXPECT_EQ(w_, 540);
  EXPECT_EQ(h_, 960);
  int inside = 0, outside = 0;
  // Probes are set in the fan's own space, so its turn and offset are tested too. The half angle
  // is 30 degrees, and yaws between 27 and 33 are left out because the edge pixels there could go
  // either way. Six distances times five inner yaws give 30 inside probes, times ten outer yaws 60
  // outside.
  for (float d = 0.4f; d < 3.0f; d += 0.5f)
    for (float yaw = -80; yaw <= 80; yaw += 10) {
      const Vector3 p = fan->transform().TransformPoint(math::YawDirection(yaw) * d);
      const Color c = AtWorld(p);
      if (std::abs(yaw) < 27) {
        // Red at alpha 0.5 over the black background gives 0.5.
        EXPECT_NEAR(c.r, 0.5f, 0.06f) << "inside at yaw " << yaw << " distance " << d;
        EXPECT_LT(c.g, 0.05f);
        ++inside;
      } else if (std::abs(yaw) > 33) {
        EXPECT_LT(c.r, 0.05f) << "outside at yaw " << yaw << " distance " << d;
        ++outside;
      }
    }
  EXPECT_LT(AtWorld(fan->transform().TransformPoint({0, 0, 3.4f})).r, 0.05f);  // beyond the radius
  EXPECT_GT(inside, 20);
  EXPECT_GT(outside, 20);

  // Switched off, the fan is gone.
  r->set_enabled(false);
  // A fresh frame is needed, as pixels_ still holds the fan. The next probe lies on the fan's axis
  // at half its radius, where the first frame was red.
  Capture();
  EXPECT_LT(AtWorld(fan->transform().TransformPoint({0, 0, 1.5f})).r, 0.05f);
}

TEST_F(Screenshot, TransparentPassBlendsOverOpaqueFarToNear) {
  auto* floor = GameObject::Create("Floor");
  auto* fr = floor->AddComponent<MeshRenderer>();
  fr->SetPrimitive("plane");
  fr->material = MakeMaterial("test/blue", Color(0, 0, 1, 1), false);
  auto* glass = GameObject::Create("Glass");
  glass->transform().set_position({0, 1, 0});
  glass->transform().set_localScale({2, 0.1f, 2});
  glass->AddComponent<MeshRenderer>()->material = MakeMaterial("test/green", Color(0, 1, 0, 0.5f), true);
  Capture();
  // One layer of glass gives 0.5 green and leaves 0.5 of the blue. Blending both its top and
  // bottom faces would give 0.75 and 0.25, and a floor drawn after the glass would lose one of the
  // two colours.
  const Color c = AtWorld({0, 0, 0});
  EXPECT_NEAR(c.g, 0.5f, 0.06f);
  EXPECT_NEAR(c.b, 0.5f, 0.06f);  // the floor shows through
  EXPECT_NEAR(AtWorld({3, 0, 3}).b, 1.0f, 0.02f);
}

TEST_F(Screenshot, AHiddenFigureShowsItsSilhouetteButNotOverItself) {
  // A red figure of two boxes, one over the other, under a blue table top; seen from above.
  auto* figure = GameObject::Create("Figure");
  Material* red = MakeMaterial("test/red", Color(1, 0, 0, 1), false);
  auto* low = GameObject::Create("Low");
  low->transform().SetParent(&figure->transform());
  low->transform().set_localScale({2, 0.2f, 2});
  low->AddComponent<MeshRenderer>()->material = red;
  auto* high = GameObject::Create("High");
  high->transform().SetParent(&figure->transform());
  // This box spans x -1 to 0 and lies wholly above the lower one, while the table starts at x = 0.
  // So the table hides part of the lower box only, and the overlap of the two boxes stays in plain
  // view.
  high->transform().set_position({-0.5f, 1, 0});
  high->transform().set_localScale({1, 0.2f, 1});
  high->AddComponent<MeshRenderer>()->material = red;
  auto* table = GameObject::Create("Table");
  table->transform().set_position({1.5f, 3, 0});
  table->transform().set_localScale({3, 0.2f, 3});
  table->AddComponent<MeshRenderer>()->material = MakeMaterial("test/blue", Color(0, 0, 1, 1), false);
  Capture();
  const Color plainUnder = AtWorld({1, 3, 0});
  // Only the figure's two renderers get a silhouette; the table is not its child.
  for (MeshRenderer* r : figure->GetComponentsInChildren<MeshRenderer>()) r->silhouette = Color(0, 1, 0, 0.5f);
  Capture();
  // Over the lower box but clear of the upper one, so a single half green layer lies on the blue
  // table: 0.5 of each.
  const Color under = AtWorld({0.5f, 3, 0.5f});
  EXPECT_NEAR(plainUnder.b, 1.0f, 0.02f);
  EXPECT_NEAR(under.g, 0.5f, 0.06f) << "the silhouette shows through the table";
  EXPECT_NEAR(under.b, 0.5f, 0.06f);
  EXPECT_NEAR(AtWorld({2.7f, 3, 0}).g, 0.0f, 0.02f) << "the table beyond the figure is untouched";
  // Where the figure's upper box covers its lower one, the figure shows as it is.
  const Color self = AtWorld({-0.5f, 1, 0});
  EXPECT_NEAR(self.r, 1.0f, 0.02f);
  EXPECT_LT(self.g, 0.02f);
}

// Parts that share a mesh and a material go to the GPU as one draw, each still where its own
// transform puts it (and the draw of another material in between does not break the run).
TEST_F(Screenshot, PartsSharingMeshAndMaterialAreOneDrawEachInItsOwnPlace) {
  Material* red = MakeMaterial("test/red", Color(1, 0, 0, 1), false);
  Material* blue = MakeMaterial("test/blue", Color(0, 0, 1, 1), false);
  struct Part {
    Material* material;
    Vector3 at, scale;
    float yaw;
  };
  const Part parts[] = {
      {red, {-2, 0, 0}, {1, 1, 1}, 0},
      {blue, {0, 0, 2}, {1, 1, 1}, 0},
      {red, {0, 0, -2}, {2, 0.5f, 0.5f}, 0},
      {red, {2, 0, 0}, {1.5f, 1, 0.3f}, 90},  // turned: long along Z
  };
  for (const Part& p : parts) {
    auto* go = GameObject::Create("Part");
    go->transform().SetPositionAndRotation(p.at, math::Euler(0, p.yaw, 0));
    go->transform().set_localScale(p.scale);
    go->AddComponent<MeshRenderer>()->material = p.material;
  }
  Capture();
  // Three red boxes in one draw and the blue one in another; a draw for each part would count 4.
  EXPECT_EQ(eng_->GetService<Renderer>().stats().drawCalls, 2);
  struct Probe {
    Vector3 at;
    Color expected;
    const char* what;
  };
  // The empty spots catch a lost transform. Turned by 90 degrees, the last box spans x 1.85 to
  // 2.15 and z -0.75 to 0.75; without the turn it would cover x = 2.5 and miss z = 0.6, failing
  // both of its probes.
  const Probe probes[] = {
      {{-2, 0.5f, 0}, {1, 0, 0, 1}, "first red box"},
      {{0.9f, 0.25f, -2}, {1, 0, 0, 1}, "the wide box's end"},
      {{0, 0.25f, -1.6f}, {0, 0, 0, 1}, "beside the wide box's narrow side"},
      {{2, 0.5f, 0.6f}, {1, 0, 0, 1}, "the turned box along Z"},
      {{2.5f, 0.5f, 0}, {0, 0, 0, 1}, "beside the turned box"},
      {{0, 0.5f, 2}, {0, 0, 1, 1}, "the blue box"},
      {{-1.2f, 0.5f, 0}, {0, 0, 0, 1}, "between the boxes"},
  };
  for (const Probe& p : probes) {
    const Color c = AtWorld(p.at);
    // Green is zero in all the expected colours, so red and blue are enough to tell them apart.
    EXPECT_NEAR(c.r, p.expected.r, 0.02f) << p.what;
    EXPECT_NEAR(c.b, p.expected.b, 0.02f) << p.what;
  }
}

TEST_F(Screenshot, FillBarCoversItsFractionAndLevelTextStaysInItsRect) {
  auto* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* bar = GameObject::Create("Bar");
  bar->transform().SetParent(&canvasGo->transform());
  auto* rt = bar->AddComponent<RectTransform>();
  rt->sizeDelta = {800, 100};
  rt->anchoredPosition = {0, 300};
  auto* img = bar->AddComponent<Image>();
  img->imageType = ImageType::Filled;
  img->fillAmount = 0.3f;
  auto* label = GameObject::Create("Label");
  label->transform().SetParent(&canvasGo->transform());
  auto* lrt = label->AddComponent<RectTransform>();
  lrt->sizeDelta = {700, 160};
  lrt->anchoredPosition = {0, -300};
  auto* text = label->AddComponent<TextMesh>();
  text->text = "Level 1";
  text->fontSize = 110;
  Capture();

  auto& ui = eng_->GetService<UiSystem>();
  UiRect barRect, textRect;
  // Rects come back through the second argument and are in the same pixel space that At reads. A
  // failed lookup ends the test, since everything below depends on them.
  ASSERT_TRUE(ui.RectOf(*bar, barRect));
  ASSERT_TRUE(ui.RectOf(*label, textRect));
  EXPECT_NEAR(barRect.size().x, 800 * 0.5f, 1.0f);  // 540 x 960 is half the reference
  int covered = 0, total = 0;
  const float y = barRect.center().y;
  // Samples one row at pixel centres. The bar is 400 pixels wide, so a 0.3 fill covers about 120,
  // and the 0.01 tolerance allows 4 pixels either way.
  for (float x = barRect.min.x + 0.5f; x < barRect.max.x; x += 1.0f, ++total) covered += At({x, y}).r > 0.5f;
  EXPECT_NEAR(static_cast<float>(covered) / static_cast<float>(total), 0.3f, 0.01f);

  int inRect = 0, outRect = 0;
  for (int py = 0; py < h_; py += 2)
    for (int px = 0; px < w_; px += 2) {
      const Vector2 p(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
      // Skips the bar's rows across the whole width, with 4 pixels to spare for soft edges. The
      // label's centre is 300 pixels away, so none of its rows are lost.
      if (p.y > barRect.min.y - 4 && p.y < barRect.max.y + 4) continue;  // the bar itself
      if (At(p).r < 0.5f) continue;
      (textRect.Contains(p) ? inRect : outRect)++;
    }
  EXPECT_GT(inRect, 200);  // glyphs drawn
  EXPECT_EQ(outRect, 0);   // and nowhere else
  // Centred: ink on both sides of the rect's middle.
  int left = 0, right = 0;
  for (float px = textRect.min.x; px < textRect.max.x; px += 1.0f) {
    // Only the row through the label's middle is read, so the counts are of pixels where that row
    // crosses a glyph.
    if (At({px, textRect.center().y}).r > 0.5f) (px < textRect.center().x ? left : right)++;
  }
  EXPECT_GT(left, 5);
  EXPECT_GT(right, 5);
}

TEST_F(Screenshot, AForcedAspectDrawsTheWholeWindowWithNoBars) {
  // The offscreen window is portrait; a square frame opens the view above and below it.
  camera_->aspect = 1.0f;
  // Not black, so that a black bar could not pass for the view.
  camera_->backgroundColor = Color(0.2f, 0.6f, 0.9f, 1);
  Capture();
  const float w = static_cast<float>(w_), h = static_cast<float>(h_);
  // A square picture fitted into 540 x 960 would leave bars of (960 - 540) / 2 = 210 pixels above
  // and below; four of these points would fall in them. They keep 2 or 3 pixels from the border to
  // stay inside the frame.
  const Vector2 everywhere[] = {{w * 0.5f, 2}, {w * 0.5f, h - 3}, {2, 2}, {w - 3, h - 3}, {w * 0.5f, h * 0.5f}};
  for (const Vector2& p : everywhere) EXPECT_NEAR(At(p).b, 0.9f, 0.02f) << "view at " << p.x << "," << p.y;
}

// What a frame asks of the GPU is counted by the renderer and reaches the profiler: the
// figures a phone's budget is checked against.
TEST_F(Screenshot, CountsDrawCallsTrianglesAndStateChangesIntoTheProfile) {
  Material* red = MakeMaterial("test/red", Color(1, 0, 0, 1), false);
  Material* blue = MakeMaterial("test/blue", Color(0, 0, 1, 1), false);
  struct Part {
    const char* mesh;
    Material* material;
    float x;
  };
  int triangles = 0;
  for (const Part& part : {Part{"box", red, -2}, Part{"box", red, 0}, Part{"plane", blue, 2}}) {
    auto* go = GameObject::Create(part.mesh);
    go->transform().set_position({part.x, 0, 0});
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetPrimitive(part.mesh);
    r->material = part.material;
    // The expected total comes from the meshes themselves, so it holds if their tessellation
    // changes. Both boxes count, though they share a draw.
    triangles += static_cast<int>(r->mesh()->indices.size() / 3);
  }
  Profiler& profiler = Profiler::Enable();
  // Two frames show that stats start again with each frame: a running total would give 4 draws.
  // The profiler is enabled first so that it records both.
  eng_.Frames(2);
  const RenderStats& stats = eng_->GetService<Renderer>().stats();
  EXPECT_EQ(stats.drawCalls, 2) << "no light: no shadow pass; the two red boxes are one draw";
  EXPECT_EQ(stats.triangles, triangles);
  // One program, two materials, the framebuffer, and a vertex array per mesh drawn: a count
  // that rebinds per draw would be higher.
  EXPECT_GE(stats.stateChanges, 5);
  // The list above adds up to 1 + 2 + 1 + 2 = 6, with one to spare on either side.
  EXPECT_LE(stats.stateChanges, 7);
  // A copy, taken while the profiler is still on; the checks after Disable read only this.
  const Profiler::RenderWork work = profiler.Summarize().render;
  Profiler::Disable();
  EXPECT_EQ(work.frames, 2);
  EXPECT_EQ(work.drawCallsMax, 2);
  EXPECT_EQ(work.trianglesMax, triangles);
  // Both frames draw the same scene, so the mean equals the maximum exactly.
  EXPECT_DOUBLE_EQ(work.trianglesMean, triangles);
}

}  // namespace
}  // namespace engine
