/*
 * Applies one index across a set of materials, so that their textures and tints change together.
 * Loading turns texture references into textures; selecting clamps the index to the longest list
 * and hands it to each element, which writes to its material. The setter component drives the
 * random choice from the level index.
 */
#include "game/meta/zoning.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "game/flow/level_system.hpp"

namespace GameAssets::Scripts::Level {

engine::Texture* MaterialProps::GetTextureByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(textures.size())) return nullptr;
  return textures[static_cast<std::size_t>(index)];
}

engine::Color MaterialProps::GetColorByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(colors.size())) return engine::Color(1, 1, 1, 1);
  return colors[static_cast<std::size_t>(index)];
}

// A missing texture leaves the material's present one in place, but a missing colour is still
// written, as white, when colour changes are on.
void ZoneElement::SetMaterialTexture(int index) const {
  engine::Texture* texture = materialProps.GetTextureByIndex(index);
  const engine::Color color = materialProps.GetColorByIndex(index);
  if (!material) return;
  if (texture && materialProps.textureChangeIsActive) material->SetTexture(textureId, texture);
  if (materialProps.colorChangeIsActive) material->SetColor(colorId, color);
}

void Zoning::OnEnable() {
  for (ZoneElement& e : elements) {
    MaterialProps& props = e.materialProps;
    // Elements without references keep whatever `textures` already holds.
    if (props.textureRefs.empty()) continue;
    props.textures.clear();
    // An empty reference still takes a slot as null, or the later textures would move out of step
    // with the colours.
    for (const std::string& ref : props.textureRefs)
      props.textures.push_back(ref.empty() ? nullptr : engine::ResolveTexture(engine::Engine::Get().assets(), ref));
  }
}

// The last index of the longest list, whether or not its kind of change is switched on: lists of 3
// and 5 textures give 2, then 4. With no entries at all it is 0, so the clamp range stays valid.
int Zoning::Max() const {
  int maxTexture = 0, maxColor = 0;
  for (const ZoneElement& e : elements) {
    const int t = static_cast<int>(e.materialProps.textures.size());
    const int c = static_cast<int>(e.materialProps.colors.size());
    if (maxTexture < t) maxTexture = t - 1;
    if (maxColor < c) maxColor = c - 1;
  }
  return std::max(maxTexture, maxColor);
}

void Zoning::SetZoningByIndex(int index) {
  const int clamped = std::clamp(index, Min(), Max());
  for (const ZoneElement& e : elements) e.SetMaterialTexture(clamped);
}

void Zoning::SelectRandomZoning() {
  SetZoningByIndex(engine::Engine::Get().random().Int(0, Max(), engine::Ends::Inclusive));
}

void ZoningSetter::SetZone() {
  if (!zoning || !gameLevelSystem) return;
  // The low two bits are zero for multiples of four: 4 passes, 6 leaves 2 and keeps the present
  // look.
  if ((gameLevelSystem->CurrentLevelIndex() & 3) == 0) zoning->SelectRandomZoning();
}

// The content's "textures" field fills the references, not the pointers.
ENGINE_REFLECT(MaterialProps, "MaterialProps") {
  type.ENGINE_FIELD(colorChangeIsActive)
      .ENGINE_FIELD(textureChangeIsActive)
      .ENGINE_FIELD(colors)
      .field("textures", &MaterialProps::textureRefs);
}

ENGINE_REFLECT(ZoneElement, "ZoneElement") {
  type.ENGINE_FIELD(textureId)
      .ENGINE_FIELD(colorId)
      .ENGINE_FIELD(material)
      .ENGINE_FIELD(materialProps);
}

ENGINE_REFLECT(Zoning, "Zoning") {
  type.base<engine::Asset>()
      .ENGINE_FIELD(elements)
      .ENGINE_FIELD(selectedZoningIndex)
      .ENGINE_METHOD(Select)
      .ENGINE_METHOD(SetZoningByIndex)
      .ENGINE_METHOD(SelectRandomZoning);
}

ENGINE_REFLECT(ZoningSetter, "ZoningSetter") {
  type.base<engine::Component>()
      .ENGINE_FIELD(zoning)
      .ENGINE_FIELD(gameLevelSystem)
      .ENGINE_METHOD(SetZone);
}

}  // namespace GameAssets::Scripts::Level
