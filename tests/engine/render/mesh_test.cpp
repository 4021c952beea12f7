#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/mesh.hpp"

namespace engine {
namespace {

struct Face {
  Vector3 a, b, c, n;  // n: the unnormalised front normal
  std::size_t first;   // index of its first vertex index
  Vector3 centroid() const { return (a + b + c) / 3.0f; }
};

// The mesh's triangles with an area, in order.
std::vector<Face> FacesOf(const Mesh& m) {
  std::vector<Face> out;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
    const Vector3 n = glm::cross(b - a, c - a);
    if (glm::length(n) >= 1e-8f) out.push_back({a, b, c, n, i});
  }
  return out;
}

// Every front face of a closed primitive must face away from its centre, and every
// recomputed vertex normal must agree with the faces around it: a winding slip shows here.
TEST(MeshPrimitives, FacesAndNormalsPointOutwards) {
  for (const std::string name : {"box", "sphere", "capsule", "cylinder"}) {
    SCOPED_TRACE(name);
    const Mesh* m = PrimitiveMesh(name);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->normals.size(), m->vertices.size());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    const std::vector<Face> faces = FacesOf(*m);
    for (const Face& f : faces) {
      EXPECT_GT(glm::dot(f.n, f.centroid()), 0.0f) << "triangle " << f.first / 3 << " faces inwards";
      EXPECT_GT(glm::dot(m->normals[m->indices[f.first]], glm::normalize(f.n)), 0.0f);
    }
    EXPECT_GT(faces.size(), 10u);
  }
}

// The ring and the cup are not convex: the ring's faces point away from the circle its
// tube follows, and the cup's flat faces point out of its walls (down under the foot, up
// from the inner floor and the lip).
TEST(MeshPrimitives, RingAndCupFacesPointOutOfTheirWalls) {
  const Mesh* ring = PrimitiveMesh("torus");
  ASSERT_NE(ring, nullptr);
  const std::vector<Face> faces = FacesOf(*ring);
  for (const Face& f : faces) {
    const Vector3 centroid = f.centroid(), flat(centroid.x, 0, centroid.z);
    const Vector3 core = glm::length(flat) > 1e-6f ? glm::normalize(flat) * 0.4f : Vector3(0.0f);
    EXPECT_GT(glm::dot(f.n, centroid - core), 0.0f) << "ring triangle " << f.first / 3;
  }
  EXPECT_GT(faces.size(), 100u);
  const Mesh* cup = PrimitiveMesh("cup");
  ASSERT_NE(cup, nullptr);
  int down = 0, up = 0;
  for (const Face& f : FacesOf(*cup)) {
    const float y = f.a.y;
    if (std::abs(y - f.b.y) > 1e-6f || std::abs(y - f.c.y) > 1e-6f) continue;  // flat faces only
    if (std::abs(y + 0.5f) < 1e-6f) down += f.n.y < 0 ? 1 : -1000;              // under the foot
    if (std::abs(y + 0.46f) < 1e-6f || std::abs(y - 0.5f) < 1e-6f) up += f.n.y > 0 ? 1 : -1000;  // floor, lip
  }
  EXPECT_GT(down, 10);
  EXPECT_GT(up, 10);
}

// The shadow pass draws a round primitive's coarser twin: it must fill the same box, or a
// shadow would come out short, and be worth drawing (half the triangles or fewer).
TEST(MeshPrimitives, SizesMatchTheUnitConventions) {
  struct Case {
    const char* name;
    Vector3 min, max;
    bool coarserTwin;
  };
  const Case cases[] = {
      {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, false},
      {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
      {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
      {"torus", {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}, true},
      {"cup", {-0.52f, -0.5f, -0.52f}, {0.52f, 0.5f, 0.52f}, true},
      {"plane", {-5, 0, -5}, {5, 0, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& seen = *PrimitiveMesh(c.name);
    const Mesh& shadow = seen.shadowMesh();
    for (const Mesh* m : {&seen, &shadow}) {
      const Bounds& b = m->bounds();
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.min[k], c.min[k], 1e-3f) << (m == &seen ? "seen" : "shadow twin");
        EXPECT_NEAR(b.max[k], c.max[k], 1e-3f) << (m == &seen ? "seen" : "shadow twin");
      }
    }
    if (c.coarserTwin)
      EXPECT_LE(shadow.indices.size() * 2, seen.indices.size()) << "the shadow twin is not much coarser";
    else
      EXPECT_EQ(&shadow, &seen) << "a flat-faced primitive casts as itself";
  }
  EXPECT_EQ(PrimitiveMesh("teapot"), nullptr);
}

TEST(Mesh, RecalculateNormalsFacesTheFrontOfARunTimeFan) {
  // A fan on the floor wound the way the vision mesh is: centre, then points clockwise
  // seen from above (increasing yaw).
  Mesh m;
  m.vertices.push_back({0, 0, 0});
  for (int i = 0; i <= 4; ++i) m.vertices.push_back(math::YawDirection(-30.0f + 15.0f * static_cast<float>(i)) * 3.0f);
  for (std::uint32_t i = 1; i <= 4; ++i) m.indices.insert(m.indices.end(), {0u, i, i + 1});
  const auto before = m.version();
  m.RecalculateNormals();
  EXPECT_GT(m.version(), before);
  for (const Vector3& n : m.normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
  EXPECT_NEAR(m.bounds().max.z, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
