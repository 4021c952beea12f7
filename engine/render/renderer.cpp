/*
 * Draws the RenderWorld's meshes for each camera in turn, then the overlays once on top. For a
 * camera, the meshes are sorted into opaque and transparent lists, shadow casters and silhouettes
 * are picked from the opaque list, and the matrices of all four go into one instance buffer. The
 * passes then run in the order shadows, opaque, transparent, silhouettes, and each draws runs of
 * neighbouring items as single instanced draws. The lists must stay unchanged from that upload to
 * the last pass, because a draw finds its matrices by position in its list.
 */
#include "engine/render/renderer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/profiler.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/gpu_release.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/program_cache.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/shaders.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {

// Per instance: the model matrix (locations 3-6), then the normal matrix (7-9).
constexpr int kInstanceFloats = 16 + 9;
// 25 floats of 4 bytes, so 100 bytes per instance.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// GLES 3.0 and WebGL2 have no base instance: each draw points the attributes at its run.
void PointInstances(std::size_t first) {
  // The pointers refer to whatever buffer is bound to GL_ARRAY_BUFFER, so the instance buffer must
  // be bound first. For first = 5 the base is 500: the model columns start at 500, 516, 532 and
  // 548, the normal columns at 564, 576 and 588.
  const std::size_t base = first * kInstanceStride;
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<void*>(base + c * 16));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<void*>(base + 64 + c * 12));
}

bool Silhouetted(const DrawItem& d) { return d.renderer->silhouette.a > 0; }

// Items one instanced draw can cover: what differs per draw (material, shadows received,
// the stencil mark) is the same.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
  // Only neighbours in a list are compared, so the sort in BuildDrawLists decides how many items
  // share a draw.
  return a.mesh == b.mesh && a.material == b.material && a.renderer->receiveShadows == b.renderer->receiveShadows &&
         Silhouetted(a) == Silhouetted(b);
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
  // The system may run before InitGl or after ShutdownGl, and then draws nothing. The lambda holds
  // this, so the destructor removes the system before anything else.
  systemId_ = engine_.AddSystem(Phase::Render, 0, [this] {
    if (glReady_ && drawing_) Render(engine_.GetService<RenderWorld>().screenSize());
  });
}

Renderer::~Renderer() {
  engine_.RemoveSystem(systemId_);
  ShutdownGl();
}

// Needs a current GL context. A second call while GL is ready returns at once, and after
// ShutdownGl it can run again to make new objects.
void Renderer::InitGl() {
  if (glReady_) return;
  detail::SetGlAlive(true);
  // Linked programs are kept in the data folder: compiling and linking them is most of a
  // start on drivers that keep no cache of their own.
  const ProgramCache programs(engine_.dataDir() / "shader_cache");
  lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment, &programs);
  depth_.Build("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment, &programs);
  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  // DEPTH_COMPONENT24 with UNSIGNED_INT is a depth texture GLES 3.0 and WebGL2 both take.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Sampled as sampler2DShadow: the comparison makes LINEAR legal on GLES, and each tap of
  // the 3x3 filter then blends four texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // The framebuffer has depth and no colour attachment, so colour drawing and reading are both
  // switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glGenBuffers(1, &instanceVbo_);
  // The new buffer has no storage yet. Zero makes the next UploadInstances allocate some, even if
  // a larger capacity was recorded for an earlier buffer.
  instanceCapacity_ = 0;
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // On failure the map's objects are deleted and glReady_ stays false, so the render system keeps
  // skipping its work after the throw.
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
    shadowFbo_ = shadowTex_ = 0;
    throw std::runtime_error(fmt::format("shadow map: a {0} x {0} DEPTH_COMPONENT24 framebuffer is incomplete (status "
                                         "0x{1:x}); expected GL_FRAMEBUFFER_COMPLETE",
                                         shadowMapSize, status));
  }
  glReady_ = true;
}

// The deletes need the context still current, so call this before destroying it. The destructor
// calls it too, which does nothing when GL is already shut down.
void Renderer::ShutdownGl() {
  if (!glReady_) return;
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTex_);
  glDeleteBuffers(1, &instanceVbo_);
  shadowFbo_ = shadowTex_ = instanceVbo_ = 0;
  glReady_ = false;
  detail::SetGlAlive(false);
}

// The new overlay goes in front of the first one with a greater order, so the list stays sorted
// and equal orders draw in the order they were added. With orders 0, 10, 10 in place, a 5 lands at
// index 1 and another 10 at the end. The id comes from a counter, so it stays valid for
// RemoveOverlay however the positions shift.
int Renderer::AddOverlay(int order, std::function<void(Vector2)> draw) {
  const int id = nextOverlay_++;
  auto it = std::find_if(overlays_.begin(), overlays_.end(), [order](const Overlay& o) { return o.order > order; });
  overlays_.insert(it, Overlay{id, order, std::move(draw)});
  return id;
}

void Renderer::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

// Runs once per camera, because depth is measured from that camera. It refills the lists that
// casters_ and silhouettes_ point into, so both have to be rebuilt after it.
void Renderer::BuildDrawLists(const Camera& camera) {
  opaque_.clear();
  transparent_.clear();
  const Vector3 eye = camera.transform().position();
  const Vector3 forward = camera.transform().forward();
  for (const MeshRenderer* r : engine_.GetService<RenderWorld>().renderers()) {
    const Mesh* mesh = r->mesh();
    if (!mesh || mesh->indices.empty()) continue;
    const Matrix4& model = r->transform().localToWorldMatrix();
    const Vector3 centre = Vector3(model * Vector4(mesh->bounds().center(), 1.0f));
    // Depth is the distance along the view direction, not the straight line to the eye: looking
    // along +Z from the origin, a centre at (3, 0, 10) has depth 10, not 10.44. An item without a
    // material goes to the opaque list, which is why the transparent sort can read the material
    // without a null check.
    DrawItem item{r, mesh, r->material, model, glm::dot(centre - eye, forward)};
    (r->material && r->material->transparent ? transparent_ : opaque_).push_back(item);
  }
  // Opaque: by material to save state changes, then by what one draw can share. Transparent:
  // order, then far to near.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    // Comparing addresses gives no meaningful order, but it puts equal materials, and within them
    // equal meshes, side by side, which is all that batching needs.
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.renderer->receiveShadows != b.renderer->receiveShadows) return a.renderer->receiveShadows;
    return Silhouetted(a) < Silhouetted(b);
  });
  // Items with sorting order and depth as (0, 4), (1, 20) and (0, 9) come out as (0, 9), (0, 4),
  // (1, 20). The stable sort keeps ties in registration order, so they do not swap from frame to
  // frame.
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
    const int oa = a.material->sortingOrder, ob = b.material->sortingOrder;
    return oa != ob ? oa < ob : a.depth > b.depth;
  });
}

// Brings the GPU copy up to the mesh's version. When it is already current this returns without
// binding anything, so the caller still has to bind the vertex array.
void Renderer::UploadMesh(const Mesh& mesh) {
  Mesh::Gpu& g = mesh.gpu();
  // Names from an earlier context mean nothing in this one, so they are dropped without being
  // deleted. Zero names and capacities make the code below create the objects and allocate their
  // storage.
  if (g.generation != detail::GlGeneration()) g = Mesh::Gpu{0, 0, 0, 0, detail::GlGeneration(), 0, 0};
  if (g.vao && g.version == mesh.version()) return;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Locations 3 to 9 read from the instance buffer and advance once per instance instead of once
    // per vertex. The pointers set here are placeholders, since DrawInstances moves them before
    // each draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a = 3; a < 10; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    PointInstances(0);
    // PointInstances needed the instance buffer bound; the vertex upload below must go to the
    // mesh's own buffer again.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  } else {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  // The vertex array stays bound, and noting it here spares DrawInstances a second bind.
  boundVao_ = g.vao;
  ++stats_.stateChanges;
  const std::size_t n = mesh.vertices.size();
  // Each vertex is interleaved as 8 floats: position, normal, uv. Arrays shorter than the vertices
  // are filled in with an up normal or a zero uv, so 100 vertices always take 800 floats.
  staging_.resize(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    float* v = &staging_[i * 8];
    const Vector3& p = mesh.vertices[i];
    const Vector3 nm = i < mesh.normals.size() ? mesh.normals[i] : math::kUp;
    const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nm.x, v[4] = nm.y, v[5] = nm.z, v[6] = uv.x, v[7] = uv.y;
  }
  // Meshes rebuilt every frame (vision fans) keep their buffers and only grow them.
  const GLsizeiptr vbytes = static_cast<GLsizeiptr>(staging_.size() * sizeof(float));
  const GLsizeiptr ibytes = static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t));
  // Capacities count vertices and indices, not bytes. After a mesh shrinks from 400 vertices to
  // 300, the old tail stays in the buffer, but the new indices do not reach it as long as they
  // stay below 300.
  if (n > g.vertexCapacity) {
    glBufferData(GL_ARRAY_BUFFER, vbytes, staging_.data(), GL_DYNAMIC_DRAW);
    g.vertexCapacity = n;
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, staging_.data());
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  if (mesh.indices.size() > g.indexCapacity) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, mesh.indices.data(), GL_DYNAMIC_DRAW);
    g.indexCapacity = mesh.indices.size();
  } else {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, mesh.indices.data());
  }
  g.version = mesh.version();
}

// Binds a texture to a unit, creating and uploading it first when needed; null stands for the
// shared white texture. Wrap and filter settings are applied only with an upload, so a change to
// repeat or smooth shows once the texture's version changes.
void Renderer::BindTexture(const Texture* texture, int unit) {
  if (!texture) texture = WhiteTexture(engine_.assets());
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  unsigned& id = texture->gpuId();
  // The id belongs to an earlier context, so it is forgotten and a new texture object is made
  // below.
  if (texture->gpuGeneration() != detail::GlGeneration()) {
    id = 0;
    texture->gpuGeneration() = detail::GlGeneration();
  }
  if (!id) {
    glGenTextures(1, &id);
    texture->gpuVersion() = 0;
  }
  glBindTexture(GL_TEXTURE_2D, id);
  if (texture->gpuVersion() == texture->version()) return;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().data());
  const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (texture->smooth) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps, and none are made here, so the filter has to
    // be set for the texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  texture->gpuVersion() = texture->version();
}

// Fits the light's projection to the camera's view and collects the casters that the fit accepts.
// Only opaque items are considered, so transparent ones cast no shadow. It appends to casters_,
// which Render clears beforehand, and the entries point into opaque_.
void Renderer::FitShadows(const Light& light, const Camera& camera) {
  ShadowFit fit;
  fit.Begin(glm::inverse(camera.viewProjection()), light.direction(), light.shadowDistance, shadowMapSize);
  for (const DrawItem& d : opaque_)
    if (d.renderer->castShadows && fit.AddCaster(d.mesh->bounds(), d.model)) casters_.push_back(&d);
  shadow_ = fit.Finish();
  // Depth alone: only the mesh tells casters apart.
  std::stable_sort(casters_.begin(), casters_.end(),
                   [](const DrawItem* a, const DrawItem* b) { return &a->mesh->shadowMesh() < &b->mesh->shadowMesh(); });
}

void Renderer::PushInstance(const Matrix4& model, bool normal) {
  const float* m = glm::value_ptr(model);
  instances_.insert(instances_.end(), m, m + 16);
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a scale of
  // (2, 1, 1) multiplies normals by (0.5, 1, 1). Casters and silhouettes are drawn unlit, so they
  // skip the inverse and take an identity that only fills the stride.
  const glm::mat3 n = normal ? glm::transpose(glm::inverse(glm::mat3(model))) : glm::mat3(1.0f);
  const float* q = glm::value_ptr(n);
  instances_.insert(instances_.end(), q, q + 9);
}

// Lays the four lists end to end and notes where the last two begin. With 3 opaque items, 2
// transparent and 4 casters, the transparent run starts at 3, casterBase_ is 5 and silhouetteBase_
// is 9. It has to run after casters and silhouettes are collected and sorted, and before the first
// draw.
void Renderer::UploadInstances() {
  instances_.clear();
  for (const DrawItem& d : opaque_) PushInstance(d.model, true);
  for (const DrawItem& d : transparent_) PushInstance(d.model, true);
  casterBase_ = static_cast<int>(opaque_.size() + transparent_.size());
  for (const DrawItem* d : casters_) PushInstance(d->model, false);
  silhouetteBase_ = casterBase_ + static_cast<int>(casters_.size());
  for (const DrawItem* d : silhouettes_) PushInstance(d->model, false);
  if (instances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const std::size_t bytes = instances_.size() * sizeof(float);
  if (bytes > instanceCapacity_) {
    // Capacity is in bytes and at least doubles, so a slowly growing scene seldom reallocates:
    // with 10000 bytes held and 10100 needed, it becomes 20000.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void Renderer::DrawShadows() {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  ++stats_.stateChanges;
  glViewport(0, 0, shadowMapSize, shadowMapSize);
  // Depth writes need the depth test on; the overlays of the last frame left it off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // glClear obeys the depth mask, so writes must be on before the clear below.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces: thin or open meshes still cast. Slope-scaled offset against acne on
  // surfaces the light grazes.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  UseProgram(depth_);
  glUniformMatrix4fv(depth_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(shadow_.viewProj));
  // Casters sharing a shadow mesh are neighbours after the sort. For meshes A, A, B this makes two
  // draws: two instances from casterBase_, then one from casterBase_ + 2.
  for (std::size_t i = 0; i < casters_.size();) {
    std::size_t j = i + 1;
    const Mesh& mesh = casters_[i]->mesh->shadowMesh();
    while (j < casters_.size() && &casters_[j]->mesh->shadowMesh() == &mesh) ++j;
    DrawInstances(mesh, casterBase_ + static_cast<int>(i), static_cast<int>(j - i));
    i = j;
  }
  stats_.shadowCasters += static_cast<int>(casters_.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // DrawList samples the map only when this is set. It is set even with no casters, since the map
  // has been cleared by then.
  shadowsDrawn_ = true;
}

// Draws one list with the lit program. firstInstance is where that list begins in the instance
// buffer, so item i finds its matrices at firstInstance + i.
void Renderer::DrawList(const std::vector<DrawItem>& items, int firstInstance, const Camera& camera, const Light* light,
                        bool markStencil) {
  UseProgram(lit_);
  const Matrix4 vp = camera.viewProjection();
  glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
  glUniformMatrix4fv(lit_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(shadow_.viewProj));
  // Receivers look up the map from a point pushed off the surface by a texel and a half,
  // and compare a texel's worth nearer: no acne, no visible gap under the casters.
  glUniform1f(lit_.Uniform("uShadowNormalOffset"), shadow_.texelWorld * 1.5f);
  // Dividing by the depth range turns a world length into map depth: a texel of 0.02 over a range
  // of 20 gives 0.001.
  glUniform1f(lit_.Uniform("uShadowBias"), shadow_.texelWorld / shadow_.depthRange);
  glUniform1i(lit_.Uniform("uTexture"), 0);
  glUniform1i(lit_.Uniform("uShadowMap"), 1);
  // Without a light, the direct colour is black and the ambient colour white.
  const Vector3 toLight = light ? -glm::normalize(light->direction()) : math::kUp;
  const Vector3 lightColor = light ? Vector3(light->color) * light->intensity : Vector3(0.0f);
  const Vector3 ambient = light ? Vector3(light->ambientColor) : Vector3(1.0f);
  glUniform3fv(lit_.Uniform("uToLight"), 1, glm::value_ptr(toLight));
  glUniform3fv(lit_.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(lit_.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
  glUniform1f(lit_.Uniform("uShadowStrength"), light ? light->shadowStrength : 0.0f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  const int uColor = lit_.Uniform("uColor");
  const int uTiling = lit_.Uniform("uTiling"), uLit = lit_.Uniform("uLit"), uShadows = lit_.Uniform("uShadows");
  // An address no material has, so the first item always sets its uniforms. Null would not do,
  // because it is the value of an item without a material.
  const Material* bound = reinterpret_cast<const Material*>(1);
  // Instances draw in order, so a run of the far-to-near transparent list blends as before.
  for (std::size_t i = 0; i < items.size();) {
    const DrawItem& d = items[i];
    std::size_t j = i + 1;
    while (j < items.size() && SameBatch(d, items[j])) ++j;
    if (d.material != bound) {
      bound = d.material;
      const Color c = d.material ? d.material->color() : Color(1.0f, 0.0f, 1.0f, 1.0f);  // magenta: no material
      glUniform4fv(uColor, 1, glm::value_ptr(c));
      const Vector2 tiling = d.material ? d.material->tiling : Vector2(1.0f);
      glUniform2fv(uTiling, 1, glm::value_ptr(tiling));
      glUniform1i(uLit, d.material && d.material->shader == MaterialShader::Unlit ? 0 : 1);
      BindTexture(d.material ? d.material->mainTexture() : nullptr, 0);
      ++stats_.stateChanges;
    }
    glUniform1i(uShadows, shadowsDrawn_ && d.renderer->receiveShadows ? 1 : 0);
    // The nearest surface of each pixel leaves 1 when it has a silhouette, else 0.
    if (markStencil) glStencilFunc(GL_ALWAYS, Silhouetted(d) ? 1 : 0, 0xff);
    DrawInstances(*d.mesh, firstInstance + static_cast<int>(i), static_cast<int>(j - i));
    i = j;
  }
}

void Renderer::DrawSilhouettes(const Camera& camera) {
  if (silhouettes_.empty()) return;
  // Behind something (depth greater) where that something is not itself silhouetted: the
  // parts of one figure hiding each other stay as they are.
  glStencilFunc(GL_EQUAL, 0, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  // Transparent items wrote no depth, so only opaque surfaces count as hiding a silhouette. The
  // blend function is the one Render set for the transparent pass.
  glDepthFunc(GL_GREATER);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  UseProgram(lit_);
  glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(camera.viewProjection()));
  glUniform1i(lit_.Uniform("uLit"), 0);
  glUniform1i(lit_.Uniform("uShadows"), 0);
  glUniform2f(lit_.Uniform("uTiling"), 1.0f, 1.0f);
  BindTexture(nullptr, 0);
  const int uColor = lit_.Uniform("uColor");
  for (std::size_t i = 0; i < silhouettes_.size();) {
    const DrawItem& d = *silhouettes_[i];
    std::size_t j = i + 1;
    while (j < silhouettes_.size() && silhouettes_[j]->mesh == d.mesh && silhouettes_[j]->renderer->silhouette == d.renderer->silhouette) ++j;
    glUniform4fv(uColor, 1, glm::value_ptr(d.renderer->silhouette));
    DrawInstances(*d.mesh, silhouetteBase_ + static_cast<int>(i), static_cast<int>(j - i));
    i = j;
  }
  // The usual depth state comes back here, for whatever draws next.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
}

void Renderer::DrawInstances(const Mesh& mesh, int first, int count) {
  UploadMesh(mesh);
  const unsigned vao = mesh.gpu().vao;
  if (vao != boundVao_) {
    glBindVertexArray(vao);
    boundVao_ = vao;
    ++stats_.stateChanges;
  }
  // UploadMesh may have left the mesh's vertex buffer bound. The pointers are kept in the vertex
  // array, so they are set again for every draw, even when the same mesh was drawn last.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  PointInstances(static_cast<std::size_t>(first));
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr, count);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(mesh.indices.size() / 3) * count;
}

void Renderer::UseProgram(const GlShader& shader) {
  shader.Use();
  ++stats_.stateChanges;
}

void Renderer::Render(Vector2 viewport) {
  // The counts cover one frame, summed over its cameras.
  stats_ = {};
  // Overlays and uploads bind vertex arrays of their own.
  boundVao_ = 0;
  const int w = static_cast<int>(viewport.x), h = static_cast<int>(viewport.y);
  RenderWorld& world = engine_.GetService<RenderWorld>();
  std::vector<Camera*>& cameras = cameras_;
  cameras.assign(world.cameras().begin(), world.cameras().end());
  // Lower depths draw first, so later cameras paint over them. The sort works on a copy and leaves
  // the registration order alone.
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // The first registered light is the one used; others have no effect on the picture.
  const Light* light = world.lights().empty() ? nullptr : world.lights().front();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  // The last frame may have left depth writes off, and the clear below would then skip the depth
  // buffer.
  glDepthMask(GL_TRUE);
  // Every camera draws the whole window (a forced aspect widens its view instead of
  // leaving bars), so the first one's background clears it all.
  const Color bg = cameras.empty() ? Color(0, 0, 0, 1) : cameras.front()->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, bg.a);
  glStencilMask(0xff);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  for (const Camera* cam : cameras) {
    BuildDrawLists(*cam);
    // Without this, a camera drawn without shadows would sample the map of the one before.
    shadowsDrawn_ = false;
    casters_.clear();
    const bool shadows = light && light->shadows;
    if (shadows) FitShadows(*light, *cam);
    // Silhouettes by mesh and colour, so a figure's parts share draws.
    silhouettes_.clear();
    for (const DrawItem& d : opaque_)
      if (Silhouetted(d)) silhouettes_.push_back(&d);
    std::stable_sort(silhouettes_.begin(), silhouettes_.end(), [](const DrawItem* a, const DrawItem* b) {
      if (a->mesh != b->mesh) return a->mesh < b->mesh;
      const Color &ca = a->renderer->silhouette, &cb = b->renderer->silhouette;
      return std::tie(ca.r, ca.g, ca.b, ca.a) < std::tie(cb.r, cb.g, cb.b, cb.a);
    });
    UploadInstances();
    if (shadows) DrawShadows();
    // DrawShadows changed the framebuffer target, viewport, culling and depth function, so the
    // state for the main passes is set in full here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++stats_.stateChanges;
    glViewport(0, 0, w, h);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Game front faces wind clockwise as seen; the Z mirror keeps what is seen, so they
    // stay clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_STENCIL_TEST);
    // The mark is written only where the depth test passes, so a fragment hidden behind something
    // already drawn leaves that surface's mark in place.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    DrawList(opaque_, 0, *cam, light, true);
    // Transparent items pass the stencil test everywhere and leave the marks alone, which
    // DrawSilhouettes still needs.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    // Back faces stay culled: a translucent box would otherwise show its far side twice.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are tested against depth but do not write it, so one cannot cut out
    // another drawn after it.
    glDepthMask(GL_FALSE);
    DrawList(transparent_, static_cast<int>(opaque_.size()), *cam, light);
    stats_.transparent += static_cast<int>(transparent_.size());
    glDepthMask(GL_TRUE);
    DrawSilhouettes(*cam);
    glDisable(GL_STENCIL_TEST);
  }
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A vertex array remembers its index buffer, so an overlay binding its own while a mesh's array
  // was bound would change that mesh.
  glBindVertexArray(0);
  boundVao_ = 0;
  // Reported before the overlays run, so their draws are not in these counts.
  if (Profiler* p = Profiler::Active()) p->AddRenderWork(stats_.drawCalls, stats_.triangles, stats_.stateChanges);
  // Overlays start with depth testing and culling off, blending on and the viewport covering the
  // whole window.
  for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(viewport);
  glBindVertexArray(0);
}

}  // namespace engine
