/*
 * GLSL bodies for three programs: lit surfaces, the depth pass from the light, and screen-space
 * quads. The depth pass and the lit pass must use the same uLightViewProj, because the lit
 * fragment shader compares its own light-space depth with what the depth pass stored. Attribute
 * locations are fixed in the text, so vertex array setup has to match them.
 */
#pragma once
// Shader bodies; GlShader adds the version header.

namespace engine::shaders {

// A mat4 attribute fills four locations, 3 to 6, which is why the normal matrix starts at 7 and
// runs to 9. Only the shadow lookup position is pushed along the normal, to keep a surface from
// shadowing itself; gl_Position uses the unmoved point.
inline const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: one draw covers every part sharing a mesh and a material.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uTiling;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPos;
void main() {
  vec4 world = aModel * vec4(aPos, 1.0);
  vNormal = normalize(aNormalMatrix * aNormal);
  vUv = aUv * uTiling;
  vLightPos = uLightViewProj * (world + vec4(vNormal * uShadowNormalOffset, 0.0));
  gl_Position = uViewProj * world;
}
)";

// Shadow dims the directional term and leaves ambient alone: with two of four taps lit and
// strength 0.6, diffuse light is scaled by 0.7. Points outside the map's sides or past its far
// depth count as lit.
inline const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
uniform vec4 uColor;
uniform sampler2D uTexture;
// No default precision for shadow samplers on GLES, and lowp depth would band.
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowBias;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform int uLit;
uniform int uShadows;
out vec4 fragColor;
// 0 lit .. 1 fully shadowed. Four compared taps half a texel off the centre, each
// blending four texels: a tent-weighted 3x3 texel filter for the price of four lookups.
float Shadow() {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 0.0;
  vec2 h = 0.5 / vec2(textureSize(uShadowMap, 0));
  float z = p.z - uShadowBias;
  float lit = texture(uShadowMap, vec3(p.xy + vec2(-h.x, -h.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(h.x, -h.y), z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-h.x, h.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(h.x, h.y), z));
  return 1.0 - lit * 0.25;
}
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  if (uLit == 0) { fragColor = base; return; }
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  float shadow = uShadows == 1 ? Shadow() * uShadowStrength : 0.0;
  vec3 light = uAmbient + uLightColor * diffuse * (1.0 - shadow);
  fragColor = vec4(base.rgb * light, base.a);
}
)";

// Keeps aModel at location 3 like the lit shader, so both can read one instance layout.
inline const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";

// The shadow test needs only the rasterised depth, so the colour is a constant.
inline const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Screen-space quads in pixels, origin bottom left.
inline const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Tint and texture multiply, alpha included, so a white texel shows the plain vertex colour.
inline const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace engine::shaders
