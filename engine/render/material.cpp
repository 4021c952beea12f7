/*
 * Reads a material's named colours, floats and textures and serves them by name. Reflection fills
 * three raw JSON members, OnEnable checks and converts them into typed maps, and the getters look
 * only in those maps, so loaded properties cannot be found before OnEnable has run. Bad content
 * surfaces as a ContentError that gives the file and the place in it.
 */
#include "engine/render/material.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/render/texture.hpp"

namespace engine {

ENGINE_REFLECT_ENUM(MaterialShader, {{"Lit", 0}, {"Unlit", 1}});

struct MaterialReflection {
  static void Describe(TypeBuilder<Material>& type) {
    type.base<Asset>()
        .ENGINE_FIELD(shader)
        .ENGINE_FIELD(transparent)
        .ENGINE_FIELD(sortingOrder)
        .ENGINE_FIELD(colorProperty)
        .ENGINE_FIELD(textureProperty)
        .ENGINE_FIELD(tiling)
        .field("colors", &Material::colorsJson_)
        .field("floats", &Material::floatsJson_)
        .field("textures", &Material::texturesJson_);
  }
};

ENGINE_REFLECT(Material, "Material") { MaterialReflection::Describe(type); }

void Material::OnEnable() {
  // Property tables arrive as raw JSON; read them here so errors name the property.
  const std::string file = asset_id().empty() ? std::string("a material") : asset_id() + ".json";
  // Always throws, so code after a call to it can rely on the check having passed.
  auto fail = [&](const std::string& where, const std::string& what) {
    throw ContentError::At(file, "/" + std::string(where), what);
  };
  auto requireObject = [&](const nlohmann::json& j, const char* key) {
    // Null passes, so a material may leave a table out; the is_object tests below then skip it.
    if (!j.is_null() && !j.is_object()) fail(key, fmt::format("expected an object of named properties, found {}", DescribeJson(j)));
  };
  // All three shapes are checked before any entry is read, so a malformed table stops the load
  // with the maps still untouched.
  requireObject(colorsJson_, "colors");
  requireObject(floatsJson_, "floats");
  requireObject(texturesJson_, "textures");
  if (colorsJson_.is_object()) {
    LoadContext ctx(file, Engine::Get().assets());
    LoadContext::Step s(ctx, "colors");
    for (auto& [name, value] : colorsJson_.items()) {
      LoadContext::Step s2(ctx, name);
      colors_[name] = ReadColorOrVector(value, 4, ctx);
    }
  }
  if (floatsJson_.is_object()) {
    LoadContext ctx(file, Engine::Get().assets());
    LoadContext::Step s(ctx, "floats");
    for (auto& [name, value] : floatsJson_.items()) {
      LoadContext::Step s2(ctx, name);
      floats_[name] = ReadNumber(value, ctx);
    }
  }
  if (texturesJson_.is_object())
    for (auto& [name, value] : texturesJson_.items()) {
      if (!value.is_string()) fail("textures/" + name, fmt::format("expected a texture reference string, found {}", DescribeJson(value)));
      try {
        textures_[name] = ResolveTexture(Engine::Get().assets(), value.get<std::string>());
      } catch (const ContentError& e) {
        // Rethrown so that the error points at this material's entry, such as /textures/main for a
        // property called main, with the resolver's message kept as the text.
        fail("textures/" + name, e.what());
      }
    }
}

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  // An unknown name gives opaque white, which changes nothing when multiplied in.
  return it == colors_.end() ? Color(1.0f) : it->second;
}

float Material::GetFloat(const std::string& name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

Texture* Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

// Each map is replaced whole, so names the other material lacks disappear here. The raw JSON is
// not copied: a later OnEnable would write this material's own loaded values over the copied ones.
void Material::CopyPropertiesFrom(const Material& other) {
  shader = other.shader;
  transparent = other.transparent;
  sortingOrder = other.sortingOrder;
  colorProperty = other.colorProperty;
  textureProperty = other.textureProperty;
  tiling = other.tiling;
  colors_ = other.colors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
}

}  // namespace engine
