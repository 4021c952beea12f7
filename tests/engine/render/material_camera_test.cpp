/*
 * Checks how content on disk becomes materials and textures, and how cameras map the scene to the
 * screen. The material tests write JSON into a temporary project folder, open a TestEngine on it
 * and load by path, so the text goes through the real loader. The camera tests pose a Camera,
 * project known points and compare viewport or pixel values, or cast rays back into the scene.
 * Those with a FollowCamera run frames first, because the component moves the camera as time
 * passes. The last test follows the list of drawn renderers as components and objects are switched
 * off and on.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/game_object.hpp"
#include "engine/core/load_context.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_gen.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// Gives each test a project folder of its own. A test writes its content first and then builds its
// TestEngine on dir_; that engine is a local of the test body, so it is gone before TearDown
// deletes the files.
class RenderContent : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("render-content");
    std::ofstream(dir_ / "project.json") << "{}";
    // An ofstream makes no folders and fails silently, so materials/ must exist before Write puts
    // anything in it.
    std::filesystem::create_directories(dir_ / "materials");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  std::filesystem::path dir_;
};

// colorProperty and textureProperty name the entries that color() and mainTexture() stand for, so
// a change made by property name must show through both. "#ff0000" gives no alpha and reads as
// opaque, and a colour nobody set reads as white.
TEST_F(RenderContent, MaterialReadsNamedPropertiesAndRestyles) {
  Write("materials/Floor.json", R"({"type": "Material", "colorProperty": "Color_1419722C",
      "textureProperty": "Texture2D_7500B967",
      "colors": {"Color_1419722C": "#ff0000", "_WaterColorDeep": [0, 0.2, 0.5, 1]},
      "floats": {"_Glossiness": 0.25}, "textures": {"Texture2D_7500B967": "generated/wood/1"}})");
  TestEngine eng(dir_);
  auto* m = eng->assets().Load<Material>("materials/Floor");
  EXPECT_EQ(m->color(), Color(1, 0, 0, 1));
  EXPECT_NEAR(m->GetColor("_WaterColorDeep").z, 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.25f);
  ASSERT_NE(m->mainTexture(), nullptr);
  // Pointers are compared, not pixels: one texture name must resolve to one shared object.
  EXPECT_EQ(m->mainTexture(), ResolveTexture(eng->assets(), "generated/wood/1"));
  EXPECT_EQ(m->GetColor("unset"), Color(1.0f));

  Texture* tiles = ResolveTexture(eng->assets(), "generated/tiles/3");
  m->SetTexture("Texture2D_7500B967", tiles);
  m->SetColor("Color_1419722C", Color(0, 1, 0, 1));
  EXPECT_EQ(m->mainTexture(), tiles);
  EXPECT_EQ(m->color(), Color(0, 1, 0, 1));
}

TEST_F(RenderContent, BadMaterialsNameTheFileAndProperty) {
  struct Case {
    const char* json;
    const char* expect;
  };
  const Case cases[] = {
      {R"({"type": "Material", "colors": {"_Color": "red"}})", "/colors/_Color"},
      {R"({"type": "Material", "floats": {"_X": "high"}})", "/floats/_X: expected a number"},
      {R"({"type": "Material", "textures": {"_MainTex": "generated/marble/0"}})", "/textures/_MainTex: texture \"generated/marble/0\": expected generated/KIND/VARIANT with KIND one of books, brick,"},
      {R"({"type": "Material", "textures": {"_MainTex": "generated/wood/9"}})", "VARIANT 0..3"},
      {R"({"type": "Material", "colors": [1, 2]})", "/colors: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Write("materials/Bad.json", c.json);
    // A new engine for each case: all of them load the same path, and nothing kept from an earlier
    // case may answer.
    TestEngine eng(dir_);
    try {
      eng->assets().Load<Material>("materials/Bad");
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      // The message has to say both which file is wrong and where in it. An exception of another
      // type passes this handler by and fails the test.
      EXPECT_NE(std::string(e.what()).find("materials/Bad"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

TEST(GeneratedTextures, VariantsDiffer) {
  for (const std::string kind : {"tiles", "wood", "carpet", "wallpaper", "grass", "leaves", "books", "brick", "plush"}) {
    SCOPED_TRACE(kind);
    auto a = GenerateTexture(kind, 0), b = GenerateTexture(kind, 1);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->pixels(), b->pixels());
    // Valid variants run from 0 to kTextureVariants - 1, so the count itself is the first index
    // that must give null.
    EXPECT_EQ(GenerateTexture(kind, kTextureVariants), nullptr);
  }
  auto coin = GenerateTexture("coin", 0);
  EXPECT_LT(coin->GetPixel(0, 0).a, 0.1f);  // transparent corner
  EXPECT_GT(coin->GetPixel(64, 64).a, 0.9f);
}

TEST(CameraProjection, GameAxesLandWhereExpectedOnScreen) {
  TestEngine eng;
  auto* go = GameObject::Create("Camera");
  auto* cam = go->AddComponent<Camera>();
  // With no rotation the camera looks along +Z. Viewport x and y run from 0 to 1 with 0.5 in the
  // middle, and z is the distance ahead: from -10 to the origin is 10, while a point at -20 lies
  // behind and comes out negative.
  go->transform().set_position({0, 0, -10});
  const Vector3 centre = cam->WorldToViewportPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  EXPECT_GT(cam->WorldToViewportPoint({1, 0, 0}).x, 0.5f);  // +X is right
  EXPECT_GT(cam->WorldToViewportPoint({0, 1, 0}).y, 0.5f);  // +Y is up
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -20}).z, 0.0f);  // behind

  // Settable aspect: a wider aspect squeezes the same point towards the centre.
  const float portrait = cam->WorldToViewportPoint({1, 0, 0}).x;
  cam->aspect = 2.0f;
  EXPECT_LT(cam->WorldToViewportPoint({1, 0, 0}).x, portrait);

  // Half of 540 by 960: the ray runs straight along +Z only if the test screen has that size.
  const ScreenRay ray = cam->ScreenPointToRay({270, 480});
  EXPECT_NEAR(ray.direction.z, 1.0f, 1e-4f);
}

// A forced aspect is a frame that stays whole in any window: the camera draws the whole
// window and the extra screen shows more of the scene, above and below on a taller phone,
// beside it on a tablet or a desktop window. Nothing is stretched.
TEST(CameraProjection, AForcedAspectStaysWholeInViewInAnyWindow) {
  struct Case {
    const char* name;
    Vector2 screen;
    float aspect;
    bool widthBound;  // the frame meets the window's sides (else its top and bottom)
  };
  const Case cases[] = {
      {"the designed 9:16 phone", {540, 960}, 0.5625f, true},
      {"a 9:21 phone", {1080, 2520}, 0.5625f, true},
      {"a 3:4 tablet", {1536, 2048}, 0.5625f, false},
      {"a landscape desktop window", {1600, 900}, 0.5625f, false},
      {"no forced aspect", {1600, 900}, 0.0f, false},
  };
  for (const Case& c : cases) {
    TestEngine eng;
    // Set before the camera is asked for anything, since its rect and projection depend on the
    // screen's size.
    eng->GetService<RenderWorld>().set_screenSize(c.screen);
    auto* go = GameObject::Create("Camera");
    auto* cam = go->AddComponent<Camera>();
    cam->aspect = c.aspect;
    // Pitched and turned, so that the view's axes match none of the world's and the checks
    // exercise the whole transform.
    go->transform().SetPositionAndRotation({0, 10, -6}, math::Euler(50, 20, 0));
    const PixelRect r = cam->pixelRect();
    EXPECT_EQ(r, (PixelRect{0, 0, c.screen.x, c.screen.y})) << c.name << ": the camera draws the whole window";
    // The frame's corners at 8 m: its vertical field of view and its aspect.
    const float frame = c.aspect > 0 ? c.aspect : c.screen.x / c.screen.y;
    // Half the frame's size 8 m ahead. With a field of view of 60 degrees halfH would be 8 *
    // tan(30) = 4.62, and an aspect of 0.5625 would make halfW 2.60.
    const float halfH = 8.0f * std::tan(cam->fieldOfView * 0.5f * math::kDeg2Rad), halfW = halfH * frame;
    float reachX = 0, reachY = 0;
    for (const Vector2 corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(-1, 1), Vector2(1, 1)}) {
      const Vector3 local(corner.x * halfW, corner.y * halfH, 8.0f);
      const Vector3 v = cam->WorldToViewportPoint(go->transform().TransformPoint(local));
      // Rescales the viewport so that 0 is the centre and 1 an edge. On the 9:21 phone the frame
      // is 1080 wide and 1080 / 0.5625 = 1920 high out of 2520, so reachX is 1 and reachY about
      // 0.76.
      reachX = std::max(reachX, std::abs(v.x - 0.5f) * 2);
      reachY = std::max(reachY, std::abs(v.y - 0.5f) * 2);
    }
    EXPECT_LE(reachX, 1.0f + 1e-4f) << c.name << ": the frame's sides are in view";
    EXPECT_LE(reachY, 1.0f + 1e-4f) << c.name << ": the frame's top and bottom are in view";
    EXPECT_NEAR(c.widthBound ? reachX : reachY, 1.0f, 1e-4f) << c.name << ": the frame fills the window one way";
    // Screen points and rays agree over the whole window.
    const Vector3 ahead = go->transform().position() + go->transform().forward() * 8.0f;
    for (const Vector3& p : {ahead, ahead + Vector3(1.5f, 0, 1), ahead + Vector3(-2, 1, 0.5f)}) {
      const Vector3 s = cam->WorldToScreenPoint(p);
      const ScreenRay ray = cam->ScreenPointToRay({s.x, s.y});
      // The cross product of two unit vectors is as long as the sine of the angle between them, so
      // 1e-3 allows about 0.06 degrees at any distance.
      EXPECT_LT(glm::length(glm::cross(glm::normalize(p - ray.origin), ray.direction)), 1e-3f)
          << c.name << ": the ray through a point's pixel meets it";
    }
    EXPECT_NEAR(cam->WorldToScreenPoint(ahead).x, c.screen.x * 0.5f, 0.5f) << c.name;
  }
}

// Where a frame of one shape sits on a screen of another (the UI's reference frame).
TEST(CameraProjection, FitAspectFindsTheLargestCentredRect) {
  struct Case {
    Vector2 screen;
    float aspect;
    PixelRect want;
  };
  // At 1600x900 the height decides: 900 * 0.5625 = 506.25 gives a width of 506, and (1600 - 506) /
  // 2 = 547 centres it. At 1080x2400 the width decides: 1080 / 0.5625 = 1920, with 240 left above
  // and below. An aspect of 0 means the whole screen, and an empty screen must give an empty rect
  // although its own ratio would be 0 / 0.
  const Case cases[] = {
      {{540, 960}, 0.5625f, {0, 0, 540, 960}},
      {{1080, 2400}, 0.5625f, {0, 240, 1080, 1920}},
      {{1600, 900}, 0.5625f, {547, 0, 506, 900}},
      {{1600, 900}, 0.0f, {0, 0, 1600, 900}},
      {{0, 0}, 0.5625f, {0, 0, 0, 0}},  // a minimised window
  };
  for (const Case& c : cases) {
    const PixelRect r = FitAspect(c.screen, c.aspect);
    EXPECT_EQ(r, c.want) << c.screen.x << "x" << c.screen.y << " at " << c.aspect << ": got " << r.x << "," << r.y
                         << " " << r.width << "x" << r.height;
  }
}

TEST(FollowCameraFraming, LooksDownAtTheTargetAndFitsThePortraitWidth) {
  TestEngine eng;
  auto* baby = GameObject::Create("Baby");
  baby->transform().set_position({3, 0, 4});
  auto* go = GameObject::Create("Camera");
  auto* cam = go->AddComponent<Camera>();
  auto* follow = go->AddComponent<FollowCamera>();
  follow->target = baby;
  // Without smoothing a single frame takes the camera all the way to its place.
  follow->smoothTime = 0;
  eng.Frames(1);
  const Vector3 v = cam->WorldToViewportPoint({3, 0, 4});
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(v.y, 0.5f, 1e-4f);
  EXPECT_GT(go->transform().position().y, 3.0f);
  // The frame width across the target reaches the screen's edges, not beyond.
  const Vector3 edge = cam->WorldToViewportPoint({3 + follow->frameWidth * 0.5f, 0, 4});
  EXPECT_LE(edge.x, 1.0f + 1e-3f);
  // The lower bound catches a camera standing too far back, which would pull this point towards
  // the centre.
  EXPECT_GT(edge.x, 0.9f);
  // Follows when the target moves.
  follow->smoothTime = 0.1f;
  baby->transform().set_position({-2, 0, 0});
  // A second of frames is ten times smoothTime, enough for the camera to settle.
  eng.Frames(60);
  EXPECT_NEAR(cam->WorldToViewportPoint({-2, 0, 0}).x, 0.5f, 1e-3f);
}

// Where the ray through a screen point meets the floor.
Vector3 FloorAt(const Camera& cam, Vector2 screen) {
  const ScreenRay r = cam.ScreenPointToRay(screen);
  // Solves origin.y + t * direction.y = 0 for t: from a height of 10 with direction.y at -0.5, t
  // is 20. The ray must slope towards the floor, as a level one would divide by zero.
  return r.origin + r.direction * (-r.origin.y / r.direction.y);
}

TEST(FollowCameraFraming, KeepsTheFloorItShowsInsideTheRoomAsFarAsTheTargetAllows) {
  struct Case {
    const char* name;
    Vector3 target, roomMin, roomMax;
    bool inside;  // the whole view on the floor lies in the room
  };
  // In the cases marked false the two rules conflict. At z 9.5 the far wall at 10 is only half a
  // unit away, and a room from x -3 to 3 is narrower than the view, so floor outside the room has
  // to show.
  const Case cases[] = {
      {"middle of a big room", {0, 0, 0}, {-40, 0, -40}, {40, 0, 40}, true},
      {"by the far wall", {0, 0, 4}, {-30, 0, -8}, {30, 0, 10}, true},
      {"against the far wall", {0, 0, 9.5f}, {-30, 0, -8}, {30, 0, 10}, false},
      {"a little way from a near corner", {-14, 0, -2}, {-20, 0, -8}, {20, 0, 30}, true},
      {"in a near corner: the target wins", {-19, 0, -7}, {-20, 0, -8}, {20, 0, 30}, false},
      {"a room narrower than the view", {2, 0, 0}, {-3, 0, -40}, {3, 0, 40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine eng;
    auto* baby = GameObject::Create("Baby");
    baby->transform().set_position(c.target);
    auto* go = GameObject::Create("Camera");
    auto* cam = go->AddComponent<Camera>();
    auto* follow = go->AddComponent<FollowCamera>();
    follow->target = baby;
    follow->pitch = 58;
    follow->keepInBounds = true;
    follow->boundsMin = c.roomMin;
    follow->boundsMax = c.roomMax;
    eng.Frames(1);
    // smoothTime keeps its default here, so the camera is snapped into place before anything is
    // measured.
    follow->Snap();
    const Vector2 screen = eng->GetService<RenderWorld>().screenSize();
    bool inside = true;
    // Four corners are enough: the view's outline on the floor has straight edges and the room is
    // a rectangle, so what lies between corners inside it is inside too.
    for (Vector2 corner : {Vector2(0, 0), Vector2(screen.x, 0), Vector2(0, screen.y), screen}) {
      const Vector3 p = FloorAt(*cam, corner);
      inside = inside && p.x >= c.roomMin.x - 1e-3f && p.x <= c.roomMax.x + 1e-3f && p.z >= c.roomMin.z - 1e-3f &&
               p.z <= c.roomMax.z + 1e-3f;
    }
    EXPECT_EQ(inside, c.inside);
    // Whatever the room, the target stays well inside the view.
    const Vector3 v = cam->WorldToViewportPoint(c.target);
    // The target may sit up to 0.36 of the view away from the middle, which is the room the camera
    // has for keeping walls at the edge.
    EXPECT_GT(v.x, 0.14f);
    EXPECT_LT(v.x, 0.86f);
    EXPECT_GT(v.y, 0.14f);
    EXPECT_LT(v.y, 0.86f);
  }
}

TEST(FollowCameraFraming, APunchMovesInAndBackOutAndALeanShiftsTheView) {
  TestEngine eng;
  auto* go = GameObject::Create("Camera");
  go->AddComponent<Camera>();
  auto* follow = go->AddComponent<FollowCamera>();
  follow->smoothTime = 0;
  eng.Frames(1);
  // No target is set, so the desired position is measured about the origin and its length serves
  // as the camera's distance.
  const float rest = glm::length(follow->DesiredPosition());
  // Over 0.5 s the deepest point comes after a fifth, 0.1 s or 6 frames. The 30 frames after that
  // bring the total to 0.6 s, past the end, so zoom must be back at exactly 1.
  follow->Punch(0.8f, 0.5f);
  EXPECT_FLOAT_EQ(follow->zoom(), 1.0f) << "it starts from where it was";
  eng.Frames(6);  // the fifth of the way in is the deepest
  EXPECT_NEAR(follow->zoom(), 0.8f, 0.02f);
  EXPECT_LT(glm::length(follow->DesiredPosition()), rest * 0.85f);
  eng.Frames(30);
  EXPECT_FLOAT_EQ(follow->zoom(), 1.0f);
  follow->lean = {2, 0, 0};
  EXPECT_NEAR(follow->DesiredPosition().x, 2.0f, 1e-4f);
}

TEST(MeshRendererSwitch, EnabledRenderersAreTheOnesDrawn) {
  TestEngine eng;
  auto* go = GameObject::Create("Box");
  auto* r = go->AddComponent<MeshRenderer>();
  auto& world = eng->GetService<RenderWorld>();
  EXPECT_EQ(world.renderers().size(), 1u);
  EXPECT_EQ(r->mesh(), PrimitiveMesh("box"));
  r->set_enabled(false);
  EXPECT_TRUE(world.renderers().empty());
  // Switched on again first, so that the inactive object is the only reason for the next empty
  // list.
  r->set_enabled(true);
  go->SetActive(false);
  EXPECT_TRUE(world.renderers().empty());
  go->SetActive(true);
  // From here on the renderer shows a mesh of its own instead of the shared box, so filling it in
  // leaves the primitive alone.
  Mesh& fan = r->OwnedMesh();
  fan.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  fan.indices = {0, 1, 2};
  fan.RecalculateNormals();
  EXPECT_EQ(r->mesh(), &fan);
  // An unknown name is reported in the log and does not throw.
  r->SetPrimitive("cone");
  EXPECT_TRUE(eng.log().Contains("unknown mesh \"cone\""));
}

}  // namespace
}  // namespace engine
