#pragma once
// Collects screen-space quads (pixels, origin bottom left) and draws them in as few GL
// calls as the textures allow. The buffers are kept between frames.
#include <cstdint>
#include <vector>

#include "engine/math/math.hpp"

namespace engine {

class Texture;
class Renderer;

struct UiRect {
  Vector2 min{0.0f}, max{0.0f};
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

class UiBatch {
 public:
  ~UiBatch();
  void Begin(Vector2 screen);
  void Quad(const UiRect& r, const Color& c, const Texture* tex = nullptr, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});
  // Any four corners, counter-clockwise on screen, with their texture coordinates.
  void Corners(const Vector2 p[4], const Vector2 uv[4], const Color& c, const Texture* tex = nullptr);
  void Flush(Renderer& renderer);
  std::size_t quadCount() const { return quads_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Run {
    const Texture* texture;
    std::size_t first, count;
  };
  void Push(const Texture* tex);
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  std::size_t quads_ = 0;
  Vector2 screen_{1.0f};
  unsigned vao_ = 0, vbo_ = 0, program_ = 0;
  std::size_t capacity_ = 0;
  int uScreen_ = -1, uTexture_ = -1;
};

}  // namespace engine
