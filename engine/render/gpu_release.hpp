#pragma once
// Meshes and textures free their GL objects through these when a GL context is live;
// without one (headless, or after the renderer shut down) there is nothing to free.
#include "engine/render/mesh.hpp"

namespace engine {
class Texture;
namespace detail {
void ReleaseGpuMesh(Mesh::Gpu& gpu);
void ReleaseGpuTexture(unsigned& id);
// Set by the renderer while it owns a current GL context.
void SetGlAlive(bool alive);
bool GlAlive();
}  // namespace detail
}  // namespace engine
