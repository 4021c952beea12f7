/*
 * Deletes GL objects only while the context that made them is live, judged by the generation kept
 * with each; the handle is cleared either way.
 */
#include "engine/render/gpu_release.hpp"

#include "engine/render/gl.hpp"

namespace engine::detail {

namespace {
bool g_glAlive = false;
unsigned g_generation = 0;
}

void SetGlAlive(bool alive) {
  // Only a step from dead to live counts, so repeated calls leave current handles valid.
  if (alive && !g_glAlive) ++g_generation;
  g_glAlive = alive;
}
unsigned GlGeneration() { return g_generation; }
bool GlAlive() { return g_glAlive; }

void ReleaseGpuMesh(Mesh::Gpu& gpu) {
  if (g_glAlive && gpu.vao && gpu.generation == g_generation) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
  }
  gpu = {};
}

void ReleaseGpuTexture(unsigned& id, unsigned generation) {
  if (g_glAlive && id && generation == g_generation) glDeleteTextures(1, &id);
  id = 0;
}

}  // namespace engine::detail
