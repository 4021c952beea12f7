#pragma once
// GLSL written once: the body is shared, the header picks "#version 330 core" on desktop
// GL and "#version 300 es" on GLES/WebGL2.
#include <string>

namespace engine {

class ProgramCache;

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Throws std::runtime_error with the compiler's log and the shader's name. With a cache,
  // a linked program kept by an earlier start is taken when the driver accepts it, and a
  // fresh link is kept for the next start.
  void Build(const std::string& name, const char* vertexBody, const char* fragmentBody,
             const ProgramCache* cache = nullptr);
  void Use() const;
  int Uniform(const char* name) const;
  unsigned id() const { return program_; }
  // Whether the last Build took its program from the cache.
  bool fromCache() const { return fromCache_; }
  // Drops the program without deleting it (its context is gone).
  void Forget() { program_ = 0; }

  static std::string Header();

 private:
  unsigned program_ = 0;
  bool fromCache_ = false;
};

}  // namespace engine
