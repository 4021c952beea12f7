/*
 * Checks ray casts, sphere overlaps and layer masks. A fixture lays out a short row of shapes
 * whose surfaces can be worked out by hand, and most tests query that row. A randomised test then
 * compares our rays with Bullet's own over many turned shapes. The last part loads masks from JSON
 * content, as numbers and as layer names. A TestEngine is alive in each test before objects are
 * created or the static Physics functions are called.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/core/loader.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/engine/physics/physics_helpers.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

using testing::MakeBox;
using testing::MakeSphere;

// A row of shapes along +Z on different layers, one of them a trigger.
class PhysicsQueries : public ::testing::Test {
 protected:
  // Seen from the origin, the surfaces on the Z axis start at 2.75 (3 - 0.25), 4.75 (5 - 0.25), 7
  // (8 - 1) and 11.5 (12 less the capsule's default radius of 0.5). The expected distances below
  // come from these, so moving or resizing a shape here changes them.
  void SetUp() override {
    near = MakeBox("near", {0, 0, 3}, {2, 2, 0.5f}, 0);
    trigger = MakeBox("trigger", {0, 0, 5}, {2, 2, 0.5f}, 8, true);
    far = MakeSphere("far", {0, 0, 8}, 1.0f, 12);
    auto* capsuleGo = GameObject::Create("capsule");
    capsuleGo->set_layer(9);
    capsuleGo->transform().set_position({0, 0, 12});
    capsule = capsuleGo->AddComponent<CapsuleCollider>();
    capsule->direction = 0;  // lying along X
  }
  // Constructed with the fixture object, so the engine already exists when SetUp creates the first
  // GameObject.
  TestEngine t;
  BoxCollider* near = nullptr;
  BoxCollider* trigger = nullptr;
  SphereCollider* far = nullptr;
  CapsuleCollider* capsule = nullptr;
};

TEST_F(PhysicsQueries, RaycastFindsTheNearestColliderOnTheMask) {
  struct Case {
    const char* what;
    int mask;
    float maxDistance;
    Collider* expected;
    float distance;
    Vector3 normal;
  };
  const Case cases[] = {
      {"everything: the near box", Physics::kAllLayers, 100, near, 2.75f, {0, 0, -1}},
      {"trigger layer", 1 << 8, 100, trigger, 4.75f, {0, 0, -1}},
      {"obstacle layer: the sphere", 1 << 12, 100, far, 7.0f, {0, 0, -1}},
      {"chaser layer: the capsule's side", 1 << 9, 100, capsule, 11.5f, {0, 0, -1}},
      {"too short for the sphere", 1 << 12, 6.5f, nullptr, 0, {}},
      {"empty mask", 0, 100, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come back in world units, 2.75
    // for the near box and not 1.375.
    const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask);
    Collider* want = c.expected;
    EXPECT_EQ(got, want != nullptr) << c.what;
    // A wrong hit or miss has been reported just above; the fields of hit are worth comparing only
    // when a hit was both expected and found.
    if (!got || !want) continue;
    EXPECT_EQ(hit.collider, want) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    // The ray leaves the origin along +Z, so the z of the hit point equals the distance travelled.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f) << c.what;
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f) << c.what;
  }
}

TEST_F(PhysicsQueries, TriggersFollowTheGlobalSettingUnlessAskedOtherwise) {
  RaycastHit hit;
  // z = 4 lies behind the near box, which ends at 3.25, so the trigger's face at 4.75 comes first
  // and the sphere at 7 is next in line.
  ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit, 100, Physics::kAllLayers));
  EXPECT_EQ(hit.collider, trigger);
  Physics::set_queriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit, 100, Physics::kAllLayers));
  EXPECT_EQ(hit.collider, far);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.5f).empty());
  // The global setting is still off here; the explicit argument overrides it for this one call.
  ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, trigger);
}

TEST_F(PhysicsQueries, RayStartingInsideAColliderPassesThroughIt) {
  RaycastHit hit;
  // The ray starts at the centre of the near box. The mask leaves out layer 8, or the trigger
  // would be met before the sphere.
  ASSERT_TRUE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, hit, 100, ~(1 << 8)));
  EXPECT_EQ(hit.collider, far);
}

TEST_F(PhysicsQueries, OverlapSphereHonoursMasksAndTouchingShapes) {
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    // Sorted so that the checks do not depend on the order in which the query returns its
    // colliders.
    std::sort(out.begin(), out.end());
    return out;
  };
  using V = std::vector<std::string>;
  // The near box ends at 3.25 and the trigger starts at 4.75, both 0.75 from the centre and so
  // within the radius of 1.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 1.0f)), (V{"near", "trigger"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 1.0f, 1 << 8)), (V{"trigger"}));
  // The box corner is at (1, 1, 3.25): a sphere reaching just past it overlaps, one short of it not.
  EXPECT_EQ(names(Physics::OverlapSphere({2, 2, 3.25f}, 1.42f, 1)), (V{"near"}));
  // The corner is the square root of 2, about 1.414, from the centre: 1.42 reaches it and 1.40
  // does not. A test against the box's bounds grown by the radius would wrongly accept both.
  EXPECT_TRUE(Physics::OverlapSphere({2, 2, 3.25f}, 1.40f, 1).empty());
  // The capsule lies along X: its end cap reaches x = 1.
  EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 12}, 0.55f)), (V{"capsule"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 1.5f, 12}, 0.45f).empty());

  // Two colliders match this sphere, but the buffer holds one, so the count stops at the buffer's
  // size.
  Collider* buffer[1] = {nullptr};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 4}, 1.0f, buffer), 1);
  EXPECT_NE(buffer[0], nullptr);
}

TEST_F(PhysicsQueries, DisabledOrDeactivatedCollidersAreNotFound) {
  // No frame is run between a switch and the query after it: enabling, disabling and deactivating
  // must show at once.
  near->set_enabled(false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << 0));
  near->set_enabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << 0));
  far->gameObject().SetActive(false);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 8}, 0.5f).empty());
}

TEST_F(PhysicsQueries, MovedAndRotatedCollidersAreQueriedWhereTheyAreNow) {
  near->transform().set_position({5, 0, 0});
  // The quarter turn about Y brings the 0.5 deep side onto world X, so the face towards the origin
  // is at 5 - 0.25 = 4.75.
  near->transform().set_rotation(math::Euler(0, 90, 0));  // now 0.5 deep along X
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, 1));
  EXPECT_NEAR(hit.distance, 4.75f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  // Scale applies along the local axes, and local Z now lies along world X: 0.5 * 4 = 2 deep,
  // which puts the face at 5 - 1 = 4.
  near->transform().set_localScale({1, 1, 4});  // 2 deep along world X
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, 1));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
}

TEST(PhysicsLayers, MasksFromProjectNamesAndTheCollisionMatrix) {
  TestEngine t;
  const Project& p = t->project();
  EXPECT_EQ(p.GetMask({"Crawling"}), 1 << 8);
  EXPECT_EQ(p.GetMask({"Player", "Chaser"}), (1 << 6) | (1 << 9));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
  Physics::IgnoreLayerCollision(9, 10);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 10));
  // The matrix is symmetric: setting (9, 10) also sets (10, 9), and the reversed order further
  // down clears both.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
  // Ignoring a pair must not spill over to a layer's collisions with itself.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
  Physics::IgnoreLayerCollision(10, 9, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Our ray tests against Bullet's own, over turned boxes, spheres and capsules.
TEST(PhysicsQueriesAgainstBullet, RaysFromOutsideAgreeWithBulletsRayTest) {
  TestEngine t;
  // A fixed seed repeats the same scene and rays on each run of a build, so a failing "ray N" can
  // be found again.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-10, 10), size(0.3f, 2.0f), angle(0, 360);
  for (int i = 0; i < 120; ++i) {
    GameObject* go = GameObject::Create("shape");
    // Heights are squeezed to a fifth, -2 to 2, here and for the rays below. That packs shapes and
    // rays into a flat slab, where rays meet shapes more often.
    go->transform().SetPositionAndRotation({pos(rng), pos(rng) * 0.2f, pos(rng)},
                                           math::Euler(angle(rng), angle(rng), angle(rng)));
    switch (i % 3) {
      case 0: go->AddComponent<BoxCollider>()->size = {size(rng), size(rng), size(rng)}; break;
      case 1: go->AddComponent<SphereCollider>()->radius = size(rng) * 0.5f; break;
      default: {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->radius = size(rng) * 0.3f;
        // The height is both end caps plus at least 0.3, so there is always a straight middle part
        // and the capsule never shrinks to a sphere.
        c->height = c->radius * 2 + size(rng);
        // This branch sees i = 2, 5, 8 and so on, so the axis alternates between 0 and 1.
        c->direction = i % 2;
        break;
      }
    }
  }
  // Bullet's world is read directly below, so the transforms set above have to be carried over to
  // it first.
  Physics::SyncTransforms();
  btDiscreteDynamicsWorld& bw = PhysicsWorld::Get().bullet();
  int compared = 0, hits = 0, disagreements = 0;
  Collider* inside[1];
  for (int i = 0; i < 600; ++i) {
    const Vector3 o(pos(rng), pos(rng) * 0.2f, pos(rng));
    // Rays starting inside or within Bullet's tolerance of a surface are not compared.
    if (Physics::OverlapSphereNonAlloc(o, 0.03f, inside) > 0) continue;
    const Vector3 d = glm::normalize(Vector3(pos(rng), pos(rng) * 0.2f, pos(rng)));
    const Vector3 e = o + d * 15.0f;
    btCollisionWorld::ClosestRayResultCallback cb(btVector3(o.x, o.y, o.z), btVector3(e.x, e.y, e.z));
    bw.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    RaycastHit hit;
    const bool ours = Physics::Raycast(o, d, hit, 15.0f);
    ++compared;
    Collider* theirs = cb.hasHit() ? PhysicsWorld::ColliderOf(cb.m_collisionObject, -1) : nullptr;
    // Bullet gives the hit as a fraction of the whole ray: 0.4 of 15 is 6 units.
    const float theirDistance = cb.m_closestHitFraction * 15.0f;
    // Measured across the surface: along a shallow ray a small offset moves the hit far.
    const bool agree = ours == cb.hasHit() &&
                       (!ours || (hit.collider == theirs &&
                                  std::abs((hit.distance - theirDistance) * glm::dot(d, hit.normal)) < 0.02f));
    if (!agree) {
      // Bullet's convex casts are approximate: they take some near misses for hits and
      // may miss a graze. Where they found something nearer than ours, the ray must not
      // truly cross it: it misses the shape shrunk by 3 centimetres.
      if (theirs && (!ours || theirDistance < hit.distance)) {
        // This is a copy, so shrinking it leaves the collider alone. The smallest box half extent
        // drawn above is 0.15 and the smallest capsule radius 0.09, so a solid core remains after
        // taking off 0.03.
        ShapePlacement core = theirs->Placement();
        core.halfExtents -= Vector3(0.03f);
        core.radius -= 0.03f;
        float dist;
        Vector3 n;
        EXPECT_FALSE(core.Raycast(o, d, 15.0f, dist, n)) << "ray " << i;
      }
      ++disagreements;
    }
    if (!ours) continue;
    ++hits;
    // Ours are exact: the hit point lies on the surface, the normal points out of it.
    const ShapePlacement shape = hit.collider->Placement();
    // Steps a millimetre out along the normal and asks for the closest point of the shape. It
    // comes back to the hit point only if that point is on the surface and the normal is square to
    // it.
    EXPECT_LT(glm::length(shape.ClosestPoint(hit.point + hit.normal * 1e-3f) - hit.point), 2e-3f) << "ray " << i;
    const Vector3 under = hit.point - hit.normal * 1e-3f;  // just inside: its own closest point
    EXPECT_LT(glm::length(shape.ClosestPoint(under) - under), 1e-5f) << "ray " << i;
  }
  // Rays that start at a shape are skipped and many others miss, so these floors keep the test
  // from passing on too few samples. The last limit uses integer division: 590 compared rays give
  // 19, so at most 18 may disagree.
  EXPECT_GT(compared, 400);
  EXPECT_GT(hits, 50);
  EXPECT_LT(disagreements, compared / 30);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Exists to give the content loader a LayerMask field to fill; the reflected name below is the
// type the JSON asks for.
struct MaskHolder : Component {
  LayerMask mask;
};
ENGINE_REFLECT(MaskHolder, "PhysicsTestMaskHolder") { type.base<Component>().ENGINE_FIELD(mask); }

TEST(PhysicsLayerMask, ContentWritesMasksAsNumbersOrLayerNames) {
  TestEngine t;
  ContentLoader loader(*t);
  Scene& scene = *t->scenes().GetActiveScene();
  auto load = [&](const nlohmann::json& mask) {
    // nlohmann turns a brace list of pairs that start with a string into an object. The extra
    // braces around the component make it an array of one.
    const nlohmann::json obj = {{"name", "holder"}, {"components", {{{"type", "PhysicsTestMaskHolder"}, {"mask", mask}}}}};
    return loader.Instantiate(std::make_shared<const nlohmann::json>(obj), "inline.json", scene, nullptr)->GetComponent<MaskHolder>()->mask.value;
  };
  EXPECT_EQ(load(nlohmann::json::array({"Crawling", "Obstacle"})), (1 << 8) | (1 << 12));
  // A number is taken as the bits themselves: 5 selects layers 0 and 2, not layer 5.
  EXPECT_EQ(load(5), 5);
  EXPECT_EQ(LayerMask::GetMask({"Player"}), 1 << 6);
  try {
    load(nlohmann::json::array({"Crawling", "Sofa"}));
    // Reached only if the load did not throw. The error has to name both the unknown layer and the
    // source file, so that a content author can find it.
    ADD_FAILURE() << "an unknown layer name must be refused";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Sofa"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("inline.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace engine
