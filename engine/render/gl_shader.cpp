/*
 * Makes a GL program from two GLSL bodies and owns its handle. Build first tries a stored binary,
 * filed under the driver's strings and the full sources; if there is none, or it does not link, it
 * compiles and links from source and offers the result to the cache. The browser branch reports no
 * binary support, so Build always takes the source path there. A GL context must be current
 * throughout.
 */
#include "engine/render/gl_shader.hpp"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "engine/render/gl.hpp"
#include "engine/render/gpu_release.hpp"
#include "engine/render/program_cache.hpp"

namespace engine {

std::string GlShader::Header() {
  if (epoxy_is_desktop_gl()) return "#version 330 core\n";
  // GLSL ES has no default float precision in fragment shaders, so it is set here. #version has to
  // come before any other code, which is why the header goes in front of the body.
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

namespace {
// The caller owns the returned shader; one that fails to compile is deleted here before the throw.
unsigned Compile(const std::string& name, GLenum kind, const char* body) {
  const std::string src = GlShader::Header() + body;
  const char* p = src.c_str();
  const unsigned s = glCreateShader(kind);
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(fmt::format("shader \"{}\" ({}): compile failed: {}", name,
                                         kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
  }
  return s;
}

// WebGL has no program binaries (the calls are not even linked there); elsewhere a driver
// may offer no format.
#ifdef __EMSCRIPTEN__
bool BinariesOffered() { return false; }
void TakeBinary(unsigned, const ProgramBlob&) {}
void HintRetrievable(unsigned) {}
std::optional<ProgramBlob> ReadBinary(unsigned) { return std::nullopt; }
#else
bool BinariesOffered() {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

void TakeBinary(unsigned program, const ProgramBlob& blob) {
  // Success is not reported here: it shows in the link status, which Build checks next.
  glProgramBinary(program, blob.format, blob.bytes.data(), static_cast<GLsizei>(blob.bytes.size()));
  // A refused blob (a driver update the strings did not show) sets an error; drop it.
  while (glGetError() != GL_NO_ERROR) {
  }
}

// The hint acts on the next link, so it has to be set before glLinkProgram.
void HintRetrievable(unsigned program) { glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE); }

std::optional<ProgramBlob> ReadBinary(unsigned program) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return std::nullopt;
  ProgramBlob blob;
  // Sized by the driver's stated length first, then cut to the bytes really written.
  blob.bytes.resize(static_cast<std::size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, blob.bytes.data());
  if (written <= 0) return std::nullopt;
  blob.bytes.resize(static_cast<std::size_t>(written));
  blob.format = format;
  return blob;
}
#endif

std::string CacheKey(const std::string& vertex, const std::string& fragment) {
  const auto text = [](GLenum e) {
    const auto* s = reinterpret_cast<const char*>(glGetString(e));
    // glGetString may return null, from which a std::string must not be built.
    return std::string(s ? s : "");
  };
  const std::string vendor = text(GL_VENDOR), renderer = text(GL_RENDERER), version = text(GL_VERSION);
  // A binary only suits the driver that made it, so the driver's strings go into the key beside
  // both sources.
  return ProgramCacheKey({vendor, renderer, version, vertex, fragment});
}

bool Linked(unsigned program) {
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok != 0;
}

}  // namespace

void GlShader::Build(const std::string& name, const char* vertexBody, const char* fragmentBody,
                     const ProgramCache* cache) {
  fromCache_ = false;
  // Stays empty without a cache or a binary format, and so doubles as the "do not store" flag
  // further down.
  std::string key;
  if (cache && BinariesOffered()) {
    key = CacheKey(Header() + vertexBody, Header() + fragmentBody);
    if (const auto blob = cache->Load(key)) {
      program_ = glCreateProgram();
      TakeBinary(program_, *blob);
      if (Linked(program_)) {
        fromCache_ = true;
        return;
      }
      // The refused program is dropped and the source path below starts afresh, still with the
      // key, so a good binary can be stored under it.
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  const unsigned vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
  const unsigned fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  program_ = glCreateProgram();
  if (!key.empty()) HintRetrievable(program_);
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion and goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!Linked(program_)) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    throw std::runtime_error(fmt::format("shader \"{}\": link failed: {}", name, log));
  }
  // This return also guards the next line: a key is only set when cache is not null.
  if (key.empty()) return;
  if (const auto blob = ReadBinary(program_)) cache->Store(key, *blob);
}

GlShader::~GlShader() {
  // Without a live context no GL call may be made, so the handle is simply let go.
  if (program_ && detail::GlAlive()) glDeleteProgram(program_);
}

void GlShader::Use() const { glUseProgram(program_); }
int GlShader::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
