// Every furniture prefab loads, shows a look, and keeps chasers' paths and eyes where a
// level designer expects: solid pieces block navigation and cones, tables only once a
// chaser has tripped over them, and floor coverings block nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/nav/nav_surface.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/setpieces/crawlable_object.hpp"
#include "tests/support/test_engine.hpp"

namespace {

// What a piece must do to the nav cell at its centre. Always also demands that the sight ray is
// stopped and that the scene holds no CrawlableObject; AfterTrip demands one, with the cell free
// until it is triggered; Nothing demands a free cell and a clear ray.
enum class Blocks { Always, AfterTrip, Nothing };

// Each shipped piece, so that a new one has to say how it behaves.
const std::map<std::string, Blocks> kFurniture = {
    {"Sofa", Blocks::Always},       {"Armchair", Blocks::Always},   {"Bookcase", Blocks::Always},
    {"Sideboard", Blocks::Always},  {"TvStand", Blocks::Always},    {"Plant", Blocks::Always},
    {"Rug", Blocks::Nothing},       {"KitchenCounter", Blocks::Always}, {"Stove", Blocks::Always},
    {"Fridge", Blocks::Always},     {"Chair", Blocks::Always},      {"DiningTable", Blocks::AfterTrip},
    {"Bed", Blocks::Always},        {"Crib", Blocks::Always},       {"Wardrobe", Blocks::Always},
    {"Nightstand", Blocks::Always}, {"ToyBox", Blocks::Always},     {"Bath", Blocks::Always},
    {"Hedge", Blocks::Always},      {"Bench", Blocks::Always},      {"Tree", Blocks::Always},
    {"FlowerBed", Blocks::Always},  {"Barbecue", Blocks::Always},   {"PatioTable", Blocks::AfterTrip},
    {"Basin", Blocks::Always},      {"Toilet", Blocks::Always},     {"WashingMachine", Blocks::Always},
    {"LaundryBasket", Blocks::Always}, {"ToyShelf", Blocks::Always}, {"BallPit", Blocks::Always},
    {"RockingHorse", Blocks::Always}, {"Workbench", Blocks::Always}, {"ToolCabinet", Blocks::Always},
    {"Tyres", Blocks::Always},       {"PorchSwing", Blocks::Always}, {"Lantern", Blocks::Always},
    {"FirewoodPile", Blocks::Always},
};

// Reads the grid as it stands at the time of the call, so the same point can be asked before and
// after a trip. There is no bounds check here: keep x and z inside the surface's bounds, -6 to 6
// in this room.
bool BlockedAt(engine::NavSurface& surface, float x, float z) {
  const engine::NavCell cell = surface.grid().CellOf({x, z});
  return surface.grid().Blocked(cell.x, cell.z);
}

// Goes from the files to the table only: the file name without its extension must be a key, so
// Sofa.json would need "Sofa".
TEST(FurniturePrefabs, EveryShippedPieceIsListed) {
  const std::filesystem::path dir = std::filesystem::path(SNEAKLING_CONTENT_DIR) / "prefabs" / "furniture";
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(kFurniture.count(entry.path().stem().string()), 1u)
        << entry.path() << " is new: say in this test's table what it blocks";
}

TEST(FurniturePrefabs, LoadAndBlockWhatTheyShould) {
  for (const auto& [name, blocks] : kFurniture) {
    SCOPED_TRACE(name);
    // A new engine for each piece, because the type lookups below search the whole scene and must
    // find this piece's components alone.
    engine::TestEngine t(SNEAKLING_CONTENT_DIR);
    // Turned a quarter, so that a footprint that ignored the facing would show.
    const auto file = t.dataDir() / "room.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded. Doubled braces are literal ones to fmt; the single pair takes the
    // prefab's name.
    std::ofstream(file) << fmt::format(R"({{"objects": [
      {{"name": "Floor", "tag": "Ground", "position": [0, -0.5, 0],
        "components": [{{"type": "BoxCollider", "size": [14, 1, 14]}},
                       {{"type": "NavSurface", "boundsMin": [-6, 0.5, -6], "boundsMax": [6, 4.5, 6], "cellSize": 0.2,
                         "agentRadius": 0.3, "agentHeight": 4, "obstacleLayers": 4096}}]}},
      {{"prefab": "prefabs/furniture/{}", "id": "piece", "rotation": [0, 90, 0]}}]}})",
                                       name);
    // A failed ASSERT leaves the whole test, so the pieces after this one go unchecked; a failed
    // EXPECT lets the loop go on.
    ASSERT_NE(t->scenes().LoadSceneFile(file.string()), nullptr);
    t.Frames(2);

    EXPECT_FALSE(engine::FindObjectsOfType<engine::MeshRenderer>().empty()) << "nothing to see";
    auto* surface = engine::FindObjectOfType<engine::NavSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->EnsureBaked());
    // Guards against a grid that is blocked everywhere, which would satisfy the Always case
    // without the piece doing anything.
    EXPECT_FALSE(BlockedAt(*surface, 5.5f, 5.5f)) << "the room's corner stays free";

    // A cone's ray at a crawling baby's height, straight through the piece.
    const int obstacles = engine::LayerMask::GetMask({"Obstacle"});
    // Runs from x = -6 to x = 6 and counts hits on the Obstacle layer alone. It is cast before any
    // trip, and the AfterTrip case does not look at it.
    const bool seenThrough = !engine::Physics::Raycast({-6, 0.4f, 0.05f}, {1, 0, 0}, 12.0f, obstacles);
    auto* table = engine::FindObjectOfType<CrawlableObject>();
    switch (blocks) {
      case Blocks::Always:
        // Zero is a whole number of 0.2 cells from the bound at -6, so 0.05 keeps the sample off
        // that line.
        EXPECT_TRUE(BlockedAt(*surface, 0.05f, 0.05f));
        EXPECT_FALSE(seenThrough) << "a cone sees through it";
        EXPECT_EQ(table, nullptr);
        break;
      case Blocks::AfterTrip:
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(BlockedAt(*surface, 0.05f, 0.05f)) << "chasers walk under it before the trip";
        // Calls the handler directly, so no chaser has to walk into the table.
        table->OnTriggerChaser();
        t.Frames(2);
        EXPECT_TRUE(BlockedAt(*surface, 0.05f, 0.05f)) << "the tripped table is in the way";
        break;
      case Blocks::Nothing:
        EXPECT_FALSE(BlockedAt(*surface, 0.05f, 0.05f));
        EXPECT_TRUE(seenThrough);
        break;
    }
  }
}

}  // namespace
