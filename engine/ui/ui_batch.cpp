/*
 * Turns quads into triangles held in CPU memory and draws them with one shared shader. Begin
 * empties the lists, Quad and Corners append six vertices per visible quad and extend or open a
 * texture run, and Flush uploads the vertices together and issues one draw per run. Runs are drawn
 * in the order they were submitted.
 */
#include "engine/ui/ui_batch.hpp"

#include <memory>

#include "engine/render/gl.hpp"
#include "engine/render/gl_shader.hpp"
#include "engine/render/gpu_release.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shaders.hpp"

namespace engine {

namespace {
// One UI program per GL context lifetime.
GlShader& UiShader() {
  static std::unique_ptr<GlShader> shader;
  static unsigned generation = 0;
  // The program is rebuilt when the context generation changes, since GL names belong to the
  // context that made them.
  if (!shader || generation != detail::GlGeneration()) {
    generation = detail::GlGeneration();
    if (shader) shader->Forget();  // its program died with the old context
    shader = std::make_unique<GlShader>();
    shader->Build("ui", shaders::kUiVertex, shaders::kUiFragment);
  }
  return *shader;
}
}  // namespace

UiBatch::~UiBatch() {
  // Deleting needs a live GL context, and vao_ is still 0 in a batch that never flushed a vertex.
  if (vao_ && detail::GlAlive()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
  }
}

void UiBatch::Begin(Vector2 screen) {
  screen_ = screen;
  vertices_.clear();
  runs_.clear();
  quads_ = 0;
}

void UiBatch::Push(const Texture* tex) {
  // Only a change from the previous texture opens a run, so textures A, A, B, A give three runs;
  // merging the two A runs would alter the drawing order.
  if (runs_.empty() || runs_.back().texture != tex) runs_.push_back(Run{tex, vertices_.size(), 0});
  runs_.back().count += 6;
  ++quads_;
}

void UiBatch::Quad(const UiRect& r, const Color& c, const Texture* tex, Vector2 uv0, Vector2 uv1) {
  const Vector2 p[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  const Vector2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
  Corners(p, uv, c, tex);
}

void UiBatch::Corners(const Vector2 p[4], const Vector2 uv[4], const Color& c, const Texture* tex) {
  if (c.a <= 0.0f) return;
  Push(tex);
  // Two triangles share the diagonal from corner 0 to corner 2 and keep the winding of the corners
  // given.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(Vertex{p[i].x, p[i].y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
}

void UiBatch::Flush(Renderer& renderer) {
  if (vertices_.empty()) return;
  GlShader& shader = UiShader();
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    uScreen_ = shader.Uniform("uScreen");
    uTexture_ = shader.Uniform("uTexture");
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  // The buffer is reallocated only to grow: after 600 vertices, a frame of 300 overwrites its
  // front and capacity_ stays 600.
  if (vertices_.size() > capacity_) {
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices_.data(), GL_DYNAMIC_DRAW);
    capacity_ = vertices_.size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  }
  shader.Use();
  glUniform2f(uScreen_, screen_.x, screen_.y);
  glUniform1i(uTexture_, 0);
  for (const Run& r : runs_) {
    renderer.BindTexture(r.texture, 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
  }
}

}  // namespace engine
