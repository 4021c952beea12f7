#include "engine/render/mesh.hpp"

#include <map>
#include <memory>
#include <utility>

#include "engine/render/gpu_release.hpp"

namespace engine {

Mesh::~Mesh() { detail::ReleaseGpuMesh(gpu_); }

void Mesh::MarkChanged() {
  ++version_;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  bounds_.min = bounds_.max = vertices[0];
  for (const Vector3& v : vertices) {
    bounds_.min = glm::min(bounds_.min, v);
    bounds_.max = glm::max(bounds_.max, v);
  }
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Front faces wind clockwise, so (b - a) x (c - a) points towards the viewer; its length
    // weighs the triangle by area.
    const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : math::kUp;
  }
  MarkChanged();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  indices.clear();
  MarkChanged();
}

namespace {

using Index = std::uint32_t;

void AddQuad(Mesh& m, Vector3 origin, Vector3 right, Vector3 up, Vector3 normal) {
  const Index base = static_cast<Index>(m.vertices.size());
  const Vector3 corners[4] = {origin, origin + right, origin + right + up, origin + up};
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(corners[i]);
    m.normals.push_back(normal);
    m.uv.push_back(uvs[i]);
  }
  // Seen from the normal's side with right to the right and up up, these wind clockwise.
  for (Index i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
}

std::unique_ptr<Mesh> MakeBox() {
  auto m = std::make_unique<Mesh>();
  const float h = 0.5f;
  // For each face: normal, right, up as seen from outside.
  struct Face {
    Vector3 n, r, u;
  };
  const Face faces[6] = {
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Face& f : faces) AddQuad(*m, f.n * h - f.r * h - f.u * h, f.r, f.u, f.n);
  m->MarkChanged();
  return m;
}

std::unique_ptr<Mesh> MakePlane() {
  auto m = std::make_unique<Mesh>();
  AddQuad(*m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, math::kUp);
  m->MarkChanged();
  return m;
}

// A surface of revolution about Y from a profile of (radius, y) points, bottom to top.
std::unique_ptr<Mesh> MakeLathe(const std::vector<Vector2>& profile, int segments, bool capEnds) {
  auto m = std::make_unique<Mesh>();
  const int rings = static_cast<int>(profile.size());
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
      m->vertices.push_back({profile[r].x * std::sin(a), profile[r].y, profile[r].x * std::cos(a)});
      m->uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                       static_cast<float>(r) / static_cast<float>(rings - 1)});
    }
  }
  const Index stride = static_cast<Index>(segments + 1);
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Index a = static_cast<Index>(r) * stride + static_cast<Index>(s), b = a + 1, c = a + stride, d = c + 1;
      for (Index i : {a, b, c, b, d, c}) m->indices.push_back(i);
    }
  if (capEnds) {
    for (int end = 0; end < 2; ++end) {
      const Vector2 p = end == 0 ? profile.front() : profile.back();
      const Index center = static_cast<Index>(m->vertices.size());
      m->vertices.push_back({0, p.y, 0});
      m->uv.push_back({0.5f, 0.5f});
      const Index first = static_cast<Index>(m->vertices.size());
      for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
        m->vertices.push_back({p.x * std::sin(a), p.y, p.x * std::cos(a)});
        m->uv.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
      }
      for (int s = 0; s < segments; ++s) {
        const Index i = first + static_cast<Index>(s);
        if (end == 0) {
          for (Index k : {center, i + 1, i}) m->indices.push_back(k);
        } else {
          for (Index k : {center, i, i + 1}) m->indices.push_back(k);
        }
      }
    }
  }
  m->RecalculateNormals();
  return m;
}

std::vector<Vector2> SphereProfile(float radius, float yOffsetLow, float yOffsetHigh, int rings) {
  // Lower hemisphere around yOffsetLow, upper around yOffsetHigh (equal for a sphere).
  std::vector<Vector2> p;
  for (int i = 0; i <= rings; ++i) {
    const float t = -math::kPi / 2 + math::kPi * static_cast<float>(i) / static_cast<float>(rings);
    const float y = radius * std::sin(t) + (t <= 0 ? yOffsetLow : yOffsetHigh);
    p.push_back({std::max(radius * std::cos(t), 0.0f), y});
    if (yOffsetLow != yOffsetHigh && i == rings / 2) p.push_back({radius, yOffsetHigh});
  }
  return p;
}

// The round primitives as seen (coarse 1) and for the shadow pass (2: half the segments
// and rings, a quarter of the triangles of a sphere; a shadow map texel is wider than the
// facets dropped).
std::unique_ptr<Mesh> MakeSphere(int coarse) { return MakeLathe(SphereProfile(0.5f, 0, 0, 16 / coarse), 24 / coarse, false); }
std::unique_ptr<Mesh> MakeCapsule(int coarse) {
  return MakeLathe(SphereProfile(0.5f, -0.5f, 0.5f, 16 / coarse), 24 / coarse, false);
}
std::unique_ptr<Mesh> MakeCylinder(int coarse) { return MakeLathe({{0.5f, -1.0f}, {0.5f, 1.0f}}, 24 / coarse, true); }

// A ring one unit across and 0.2 high (an inflatable rim, a handle): a circle of radius
// 0.1 swept round at 0.4 from the axis.
std::unique_ptr<Mesh> MakeTorus(int coarse) {
  const int steps = 16 / coarse;
  std::vector<Vector2> circle;
  for (int i = 0; i <= steps; ++i) {
    const float t = -math::kPi / 2 + 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(steps);
    circle.push_back({0.4f + 0.1f * std::cos(t), 0.1f * std::sin(t)});
  }
  return MakeLathe(circle, 32 / coarse, false);
}

// An open cup one unit high, one across at the top and 0.8 at the foot, with walls 0.04
// thick and a rolled lip: a bucket, a basket, a plant pot.
std::unique_ptr<Mesh> MakeCup(int coarse) {
  return MakeLathe({{0.0f, -0.5f}, {0.4f, -0.5f}, {0.5f, 0.47f}, {0.52f, 0.5f}, {0.46f, 0.5f}, {0.36f, -0.46f}, {0.0f, -0.46f}},
                   24 / coarse, false);
}

struct Library {
  std::map<std::string, std::unique_ptr<Mesh>> meshes;
  std::vector<std::unique_ptr<Mesh>> shadowTwins;
  std::vector<std::string> names;
  Library() {
    meshes["box"] = MakeBox();
    meshes["plane"] = MakePlane();
    using Make = std::unique_ptr<Mesh> (*)(int);
    const std::pair<const char*, Make> round[] = {
        {"sphere", MakeSphere}, {"capsule", MakeCapsule}, {"cylinder", MakeCylinder}, {"torus", MakeTorus}, {"cup", MakeCup}};
    for (const auto& [name, make] : round) {
      meshes[name] = make(1);
      shadowTwins.push_back(make(2));
      meshes[name]->set_shadowMesh(shadowTwins.back().get());
    }
    for (auto& [n, m] : meshes) names.push_back(n);
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

}  // namespace

const Mesh* PrimitiveMesh(const std::string& name) {
  auto& lib = Lib().meshes;
  auto it = lib.find(name);
  return it == lib.end() ? nullptr : it->second.get();
}

const std::vector<std::string>& PrimitiveNames() { return Lib().names; }

}  // namespace engine
