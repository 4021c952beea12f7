#pragma once
// Environment zonings: one consistent look of the shared house materials, a texture and a
// tint per material taken from the same position in that material's lists.
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace NookGame {
class GameLevelSystem;
}

namespace GameAssets::Scripts::Level {

struct MaterialProps {
  bool colorChangeIsActive = false;
  bool textureChangeIsActive = true;
  std::vector<engine::Color> colors;
  std::vector<engine::Texture*> textures;
  // Content names textures by reference ("generated/wood/2", "PATH.png"; "" for none);
  // the zoning resolves them into `textures` when it is loaded.
  std::vector<std::string> textureRefs;

  // None past the end of the list (or where the entry was left empty).
  engine::Texture* GetTextureByIndex(int index) const;
  // White past the end of the list.
  engine::Color GetColorByIndex(int index) const;
};

struct ZoneElement {
  std::string textureId = "Texture2D_7500B967";
  std::string colorId = "Color_1419722C";
  engine::Material* material = nullptr;
  MaterialProps materialProps;

  const MaterialProps& GetMaterialProps() const { return materialProps; }
  void SetMaterialTexture(int index) const;
};

class Zoning : public engine::Asset {
 public:
  // Resolves the elements' texture references.
  void OnEnable() override;
  void Select() { SetZoningByIndex(selectedZoningIndex); }
  // Clamped to the zonings that some element can show.
  void SetZoningByIndex(int index);
  void SelectRandomZoning();

  std::vector<ZoneElement> elements;
  int selectedZoningIndex = 0;

 private:
  int Min() const { return 0; }
  int Max() const;
};

// Picks a random zoning on every fourth level (0, 4, 8, ...).
class ZoningSetter : public engine::Component {
 public:
  void SetZone();

  Zoning* zoning = nullptr;
  NookGame::GameLevelSystem* gameLevelSystem = nullptr;
};

}  // namespace GameAssets::Scripts::Level
