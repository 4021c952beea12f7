#include "engine/render/gl_shader.hpp"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <stdexcept>

#include "engine/render/gpu_release.hpp"

namespace engine {

std::string GlShader::Header() {
  if (epoxy_is_desktop_gl()) return "#version 330 core\n";
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

namespace {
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
}  // namespace

void GlShader::Build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
  const unsigned vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
  const unsigned fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    throw std::runtime_error(fmt::format("shader \"{}\": link failed: {}", name, log));
  }
}

GlShader::~GlShader() {
  if (program_ && detail::GlAlive()) glDeleteProgram(program_);
}

void GlShader::Use() const { glUseProgram(program_); }
int GlShader::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
