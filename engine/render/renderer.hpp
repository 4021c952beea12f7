#pragma once
// The GL renderer: a shadow pass from the directional light, the opaque pass, then the
// transparent pass ordered by material sortingOrder and far to near, then the overlays
// (the UI). It draws in the Render phase once a platform gave it a GL context. Neighbouring
// items of a pass that share a mesh and a material are one instanced draw: a phone's budget
// counts draw calls, and furniture and figures are built from many primitive parts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"
#include "engine/render/gl_shader.hpp"
#include "engine/render/shadow_fit.hpp"

namespace engine {

class MeshRenderer;
class Material;
class Mesh;
class Texture;
class Camera;
class Light;

struct DrawItem {
  const MeshRenderer* renderer;
  const Mesh* mesh;
  const Material* material;
  Matrix4 model;
  float depth;  // distance along the camera's forward
};

// What the last frame asked of the GPU for the scene (overlays draw on their own).
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int stateChanges = 0;  // programs, materials, vertex arrays and framebuffers bound
  int shadowCasters = 0;
  int transparent = 0;
};

class Renderer final : public Service {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer() override;

  // Called by the platform with its GL context current. Throws std::runtime_error when a
  // shader does not build.
  void InitGl();
  void ShutdownGl();
  bool glReady() const { return glReady_; }
  // Off, frames run without their GL work: for runs of frames nobody sees (a test stepping
  // a browser page many frames at once).
  void set_drawing(bool on) { drawing_ = on; }

  // CPU side of a frame: the sorted draw lists for a camera (no GL calls).
  void BuildDrawLists(const Camera& camera);
  const std::vector<DrawItem>& opaque() const { return opaque_; }
  const std::vector<DrawItem>& transparent() const { return transparent_; }

  // Draws the frame into the current framebuffer of `viewport` pixels.
  void Render(Vector2 viewport);
  const RenderStats& stats() const { return stats_; }
  // The light's view of the last shadow pass.
  const ShadowView& shadowView() const { return shadow_; }

  // Overlays draw after the scene, in increasing order (the UI canvas is one).
  int AddOverlay(int order, std::function<void(Vector2 viewport)> draw);
  void RemoveOverlay(int id);

  // GL helpers for overlays and tests.
  void BindTexture(const Texture* texture, int unit);
  void UploadMesh(const Mesh& mesh);

  int shadowMapSize = 1024;

 private:
  // The light's fit and its casters, grouped by mesh.
  void FitShadows(const Light& light, const Camera& camera);
  void DrawShadows();
  void DrawList(const std::vector<DrawItem>& items, int firstInstance, const Camera& camera, const Light* light,
                bool markStencil = false);
  void DrawSilhouettes(const Camera& camera);
  // Every pass's instances (model and normal matrices) in one buffer, written once per camera.
  void UploadInstances();
  void PushInstance(const Matrix4& model, bool normal);
  // One indexed draw of `count` copies of the mesh, reading instances from `first` on.
  void DrawInstances(const Mesh& mesh, int first, int count);
  void UseProgram(const GlShader& shader);

  Engine& engine_;
  bool glReady_ = false;
  bool drawing_ = true;
  int systemId_ = 0;
  GlShader lit_, depth_;
  unsigned shadowFbo_ = 0, shadowTex_ = 0;
  ShadowView shadow_;
  std::vector<const DrawItem*> casters_, silhouettes_;
  int casterBase_ = 0, silhouetteBase_ = 0;
  std::vector<float> instances_;
  unsigned instanceVbo_ = 0;
  std::size_t instanceCapacity_ = 0;  // bytes
  bool shadowsDrawn_ = false;
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<Camera*> cameras_;
  unsigned boundVao_ = 0;
  std::vector<float> staging_;
  RenderStats stats_;
  struct Overlay {
    int id, order;
    std::function<void(Vector2)> draw;
  };
  std::vector<Overlay> overlays_;
  int nextOverlay_ = 1;
};

}  // namespace engine
