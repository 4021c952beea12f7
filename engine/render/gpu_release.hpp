#pragma once
// Meshes and textures free their GL objects through these when a GL context is live;
// without one (headless, or after the renderer shut down) there is nothing to free.
#include "engine/render/mesh.hpp"

namespace engine {
class Texture;
namespace detail {
void ReleaseGpuMesh(Mesh::Gpu& gpu);
void ReleaseGpuTexture(unsigned& id, unsigned generation);
// Set by the renderer while it owns a current GL context.
void SetGlAlive(bool alive);
bool GlAlive();
// Bumped for every new GL context: GPU copies from an older one are stale, not freed.
unsigned GlGeneration();
}  // namespace detail
}  // namespace engine
