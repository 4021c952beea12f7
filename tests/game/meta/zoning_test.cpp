/*
 * Checks that one zoning index picks a texture and a colour for every listed material from that
 * material's own lists, and that the level-driven setter applies a zoning only on certain levels.
 * A test creates the engine, then a House, adjusts its switches or lists, applies a zoning and
 * reads the two materials back. Both materials start with a known texture and colour, so a
 * property left alone can be told from one that was written.
 */
#include "game/meta/zoning.hpp"

#include <gtest/gtest.h>

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "game/flow/level_system.hpp"
#include "tests/support/test_engine.hpp"

namespace GameAssets::Scripts::Level {
namespace {

using NookGame::GameLevel;
using NookGame::GameLevelSystem;
using NookGame::LevelSystem;

const engine::Color kWhite(1, 1, 1, 1);

// Element 0: four textures, colours off. Element 1: two textures, two colours, colour on.
struct House {
  // The elements below hold pointers to this object's own materials and textures, so a copied
  // House would still act on the original's.
  engine::Texture tex[4];
  engine::Texture authored;
  engine::Material floor, wall;
  Zoning zoning;
  House() {
    for (auto* m : {&floor, &wall}) {
      m->SetTexture("Texture2D_7500B967", &authored);
      m->SetColor("Color_1419722C", engine::Color(0.1f, 0.2f, 0.3f, 1));
    }
    ZoneElement a;
    a.material = &floor;
    // The null entry makes index 2 valid for this list yet without a texture. With four entries
    // this is also the longest list, which puts the highest index at 3.
    a.materialProps.textures = {&tex[0], &tex[1], nullptr, &tex[3]};
    ZoneElement b;
    b.material = &wall;
    b.materialProps.colorChangeIsActive = true;
    b.materialProps.textures = {&tex[2], &tex[3]};
    b.materialProps.colors = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
    zoning.elements = {a, b};
  }
  engine::Texture* FloorTexture() { return floor.GetTexture("Texture2D_7500B967"); }
  engine::Texture* WallTexture() { return wall.GetTexture("Texture2D_7500B967"); }
};

TEST(Zoning, ClampsAndAppliesPerElementRules) {
  struct Case {
    int asked;
    int floorTex;  // index into tex, -1 for the authored texture
    int wallTex;
    engine::Color wallColor;
  } cases[] = {
      {-3, 0, 2, engine::Color(1, 0, 0, 1)},  // clamped to 0
      {1, 1, 3, engine::Color(0, 1, 0, 1)},
      {2, -1, -1, kWhite},                    // empty entry; wall lists too short: white
      {99, 3, -1, kWhite},                    // clamped to 3, the longest list minus one
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.asked);
    engine::TestEngine t;
    // Built afresh for each case, because a texture or colour written by one index would otherwise
    // still be there for the next.
    House h;
    h.zoning.SetZoningByIndex(c.asked);
    EXPECT_EQ(h.FloorTexture(), c.floorTex < 0 ? &h.authored : &h.tex[c.floorTex]);
    EXPECT_EQ(h.WallTexture(), c.wallTex < 0 ? &h.authored : &h.tex[c.wallTex]);
    EXPECT_EQ(h.wall.GetColor("Color_1419722C"), c.wallColor);
    EXPECT_EQ(h.floor.GetColor("Color_1419722C"), engine::Color(0.1f, 0.2f, 0.3f, 1)) << "colour change is off";
  }
}

TEST(Zoning, TextureChangeOffKeepsTheTextureAndEmptyListsGiveZoningZero) {
  engine::TestEngine t;
  House h;
  // Only the texture switch goes off. Index 1 must still give the wall its second colour, green,
  // which shows that the two switches work independently.
  h.zoning.elements[1].materialProps.textureChangeIsActive = false;
  h.zoning.SetZoningByIndex(1);
  EXPECT_EQ(h.WallTexture(), &h.authored);
  EXPECT_EQ(h.wall.GetColor("Color_1419722C"), engine::Color(0, 1, 0, 1));
  for (auto& e : h.zoning.elements) {
    e.materialProps.textures.clear();
    e.materialProps.colors.clear();
  }
  // The wall is still green from the step above, so white here proves that a zoning was applied
  // even with no list to pick from.
  h.zoning.SelectRandomZoning();
  EXPECT_EQ(h.wall.GetColor("Color_1419722C"), kWhite);
}

TEST(ZoningSetter, PicksAZoningOnEveryFourthLevelOnly) {
  engine::TestEngine t;
  House h;
  // Mark the floor so that any application shows: zoning 0..3 all set a non-authored
  // texture except zoning 2, so colour change on the floor reveals every pick.
  h.zoning.elements[0].materialProps.colorChangeIsActive = true;
  GameLevelSystem levels;
  LevelSystem::SubLevel chapter;
  GameLevel def;
  for (int i = 0; i < 10; ++i) chapter.levels.push_back(&def);
  levels.levels.push_back(chapter);
  ZoningSetter* setter = engine::GameObject::Create("zones")->AddComponent<ZoningSetter>();
  setter->zoning = &h.zoning;
  setter->gameLevelSystem = &levels;
  for (int index : {0, 1, 2, 3, 4, 5, 8}) {
    // Reset to black before each round, so white can only come from this SetZone call. The floor
    // has no colours of its own, so any picked index paints it white.
    h.floor.SetColor("Color_1419722C", engine::Color(0, 0, 0, 1));
    levels.SetLevel(0, index);
    setter->SetZone();
    const bool picked = h.floor.GetColor("Color_1419722C") == kWhite;
    EXPECT_EQ(picked, index % 4 == 0) << index;
  }
}

}  // namespace
}  // namespace GameAssets::Scripts::Level
