#pragma once
// A shared material asset: a shader and named colour, float and texture properties.
// Content: {"type": "Material", "shader": "Lit" | "Unlit", "transparent": false,
//   "colorProperty": "_Color", "textureProperty": "_MainTex", "tiling": [1, 1],
//   "colors": {"_Color": "#ffffff"}, "floats": {"_Glossiness": 0.2},
//   "textures": {"_MainTex": "generated/wood/1"}}
// The shader reads its base colour and base texture from the properties that
// colorProperty and textureProperty name, so a restyle that sets those names shows.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/asset.hpp"
#include "engine/math/math.hpp"

namespace engine {

class Texture;

enum class MaterialShader { Lit, Unlit };

class Material : public Asset {
 public:
  MaterialShader shader = MaterialShader::Lit;
  bool transparent = false;
  int sortingOrder = 0;  // transparent pass: lower draws first, then far to near
  std::string colorProperty = "_Color";
  std::string textureProperty = "_MainTex";
  Vector2 tiling{1.0f, 1.0f};

  void OnEnable() override;

  void SetColor(const std::string& name, const Color& c) { colors_[name] = c; }
  Color GetColor(const std::string& name) const;  // white when unset
  bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name, float fallback = 0.0f) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  void SetTexture(const std::string& name, Texture* t) { textures_[name] = t; }
  Texture* GetTexture(const std::string& name) const;  // null when unset
  bool HasTexture(const std::string& name) const { return textures_.count(name) != 0; }

  // Shorthands for the properties the shader reads.
  Color color() const { return GetColor(colorProperty); }
  void set_color(const Color& c) { SetColor(colorProperty, c); }
  Texture* mainTexture() const { return GetTexture(textureProperty); }

  void CopyPropertiesFrom(const Material& other);

 private:
  friend struct MaterialReflection;
  nlohmann::json colorsJson_, floatsJson_, texturesJson_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, Texture*> textures_;
};

}  // namespace engine
