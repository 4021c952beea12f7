#include "engine/render/gpu_release.hpp"

#include <epoxy/gl.h>

namespace engine::detail {

namespace {
bool g_glAlive = false;
}

void SetGlAlive(bool alive) { g_glAlive = alive; }
bool GlAlive() { return g_glAlive; }

void ReleaseGpuMesh(Mesh::Gpu& gpu) {
  if (g_glAlive && gpu.vao) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
  }
  gpu = {};
}

void ReleaseGpuTexture(unsigned& id) {
  if (g_glAlive && id) glDeleteTextures(1, &id);
  id = 0;
}

}  // namespace engine::detail
