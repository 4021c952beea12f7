// The level format: what a designer's mistakes are told, what the builder makes of walls
// and doorways, and that the shipped scenes are what their level files build.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/load_context.hpp"
#include "tools/levels/level_file.hpp"
#include "tools/levels/level_lists.hpp"
#include "tools/levels/level_scene.hpp"
#include "tests/support/test_engine.hpp"

namespace levels {
namespace {

using nlohmann::json;
const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

// The smallest level that builds; each bad case changes one thing in it.
json Minimal() {
  // A bare room from -5 to 5 in x and z, with no zone, inner walls, chasers or furniture, so
  // whatever a test finds beyond the room itself comes from what that test added.
  return json::parse(R"({"room": {"min": [-5, -5], "max": [5, 5]}, "baby": [0, -4], "object": [0, 4], "finish": [3, -4]})");
}

// Parses and builds in one go, so a fault of either stage comes back as its message, and "" means
// the level was built. The level's path is only a label for the messages; the document is handed
// over in memory. An exception of another type is not caught and fails the test.
std::string ErrorOf(const json& doc) {
  try {
    BuildLevel(ParseLevel(doc, "content/levels/Level9.json"), kContent);
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return "";
}

// Faults of the file itself (missing field, wrong type, out of range, one field against
// another) and those the builder finds against the content folder, each with its whole
// message: the file, the JSON path and what was expected.
TEST(LevelFile, EachFaultNamesTheFileThePathAndWhatWasExpected) {
  struct Case {
    const char* what;
    // In a merge patch null removes a key, objects are merged key by key and arrays are replaced
    // whole. {"room": {"max": [-6, 5]}} therefore keeps the room's "min" of [-5, -5] and only puts
    // the max corner's x below it, while a patched "chasers" list is the complete list.
    const char* patch;    // a JSON merge patch on the minimal level
    const char* message;  // after "content/levels/Level9.json: at "; {content} is the content folder
  };
  // The messages are compared whole, so a reworded error in the parser or the builder must be
  // changed here too. So must the list of zones in the "attic" case when zones.json gains or loses
  // one.
  const Case cases[] = {
      {"no room", R"({"room": null})", "/: level needs its field \"room\" set; it is missing"},
      {"no baby", R"({"baby": null})", "/: level needs its field \"baby\" set; it is missing"},
      {"no object", R"({"object": null})",
       "/: a level has no \"object\"; expected where the toy to steal lies [x, z]"},
      {"a corner the wrong way", R"({"room": {"max": [-6, 5]}})",
       "/room/max: expected the room's \"max\" corner beyond its \"min\" corner in x and z"},
      {"a point with one number", R"({"baby": [1]})", "/baby: expected an array of 2 numbers, found an array of 1"},
      {"a place without its point", R"({"finish": {"facing": 90}})",
       "/finish: level place needs its field \"at\" set; it is missing"},
      {"a zone as a number", R"({"zone": 3})", "/zone: expected a string, found the number 3"},
      {"a misspelt key", R"({"chasers": [{"kind": "post", "at": [0, 0], "fcing": 90}]})",
       "/chasers/0/fcing: unknown field \"fcing\" of level chaser"},
      {"an unknown chaser kind", R"({"chasers": [{"kind": "ghost", "at": [0, 0]}]})",
       "/chasers/0/kind: expected one of post, patrol, chaser, dog, found the string \"ghost\""},
      {"a patrol without a route", R"({"chasers": [{"kind": "patrol", "at": [0, 0]}]})",
       "/chasers/0: a patrol has no \"route\"; expected two or more floor points [[x, z], ...]"},
      {"a route of one point", R"({"chasers": [{"kind": "patrol", "at": [0, 0], "route": [[1, 1]]}]})",
       "/chasers/0/route: route holds 1 entries; expected from 2 to 64"},
      {"a route on a post", R"({"chasers": [{"kind": "post", "at": [0, 0], "route": [[1, 1], [2, 2]]}]})",
       "/chasers/0/route: a post has no route; only a \"patrol\" walks one"},
      {"a dog with a cone", R"({"chasers": [{"kind": "dog", "at": [0, 0], "vision": 5}]})",
       "/chasers/0/vision: a dog has no cone of vision: it runs after the baby once the object is taken"},
      {"a negative vision", R"({"chasers": [{"kind": "post", "at": [0, 0], "vision": -2}]})",
       "/chasers/0/vision: -2 is out of range; expected vision from 0.5 to 50"},
      {"a facing past a full turn", R"({"finish": {"at": [3, -4], "facing": 400}})",
       "/finish/facing: 400 is out of range; expected facing from -360 to 360"},
      {"a doorway too narrow to crawl through",
       R"({"walls": [{"from": [-5, 0], "to": [5, 0], "doorways": [{"at": [0, 0], "width": 0.1}]}]})",
       "/walls/0/doorways/0/width: 0.1 is out of range; expected width from 0.5 to 10"},
      {"a route point outside the room", R"({"chasers": [{"kind": "patrol", "at": [0, 0], "route": [[0, 0], [9, 0]]}]})",
       "/chasers/0/route/1: the route's point at (9, 0) lies outside the room (-5, -5)..(5, 5)"},
      {"the object outside the room", R"({"object": [0, 40]})",
       "/object: the object at (0, 40) lies outside the room (-5, -5)..(5, 5)"},
      {"a doorway on no wall", R"({"room": {"doorways": [{"at": [0, 5]}]}})",
       "/room/doorways/0: level room doorway needs its field \"wall\" set; it is missing"},
      {"a doorway on no such wall", R"({"room": {"doorways": [{"wall": "up", "at": [0, 5]}]}})",
       "/room/doorways/0/wall: expected one of north, west, east, south, found the string \"up\""},
      {"furniture without a prefab", R"({"furniture": [{"at": [1, 1]}]})",
       "/furniture/0: level furniture needs its field \"prefab\" set; it is missing"},
      {"a block without a size", R"({"furniture": [{"prefab": "Block", "at": [1, 1]}]})",
       "/furniture/0: a Block has no \"size\"; expected [width, height, depth] in metres"},
      {"a flat block", R"({"furniture": [{"prefab": "Block", "at": [1, 1], "size": [1, 0, 1]}]})",
       "/furniture/0/size: expected a size [width, height, depth] above 0, found [1, 0, 1]"},
      {"a prefab with a material", R"({"furniture": [{"prefab": "Sofa", "at": [1, 1], "material": "materials/Wood"}]})",
       "/furniture/0/material: a prefab has its own material; \"material\" is for the shapes Block and BlockSofa (use \"scale\")"},
      {"an unknown prefab", R"({"furniture": [{"prefab": "Jacuzzi", "at": [1, 1]}]})", "/furniture/0/prefab: no prefab \"Jacuzzi\" in {content}/prefabs/furniture or {content}/prefabs; expected a furniture "
       "prefab's name, or the shapes \"Block\" or \"BlockSofa\""},
      {"a set piece of no kind", R"({"setPieces": [{"kind": "piano", "at": [1, 1]}]})",
       "/setPieces/0/kind: expected one of table, vase, band, pool, explosion, otherBaby, found the string \"piano\""},
      {"a set piece at four numbers", R"({"setPieces": [{"kind": "table", "at": [1, 1, 1, 1]}]})",
       "/setPieces/0/at: expected a point [x, z] or [x, y, z], found an array of 4"},
      {"an empty id", R"({"chasers": [{"kind": "dog", "id": "", "at": [1, 1]}]})",
       "/chasers/0/id: expected a non-empty id such as \"dad\", or no \"id\""},
      {"a duplicate id", R"({"setPieces": [{"kind": "table", "id": "t", "at": [1, 1]}, {"kind": "vase", "id": "t", "at": [2, 2]}]})",
       "/setPieces/1/id: duplicate id \"t\"; ids must be unique in a level"},
      {"a wire that does nothing", R"({"wiring": [{"on": "Steal"}]})",
       "/wiring/0: level wire needs its field \"do\" set; it is missing"},
      {"a wire to nothing", R"({"wiring": [{"on": "Steal", "do": [{"target": "band", "method": "SetActive"}]}]})",
       "/wiring/0/do/0/target: no set piece or chaser has the id \"band\""},
      {"a wire on no event", R"({"setPieces": [{"kind": "band", "id": "b", "at": [1, 1]}], "wiring": [{"on": "Sneeze", "do": [{"target": "b", "method": "SetActive"}]}]})",
       "/wiring/0/on: no event \"Sneeze\" in {content}/assets/events; expected an event's name such as \"Steal\""},
      {"an unknown zone", R"({"zone": "attic"})", "/zone: no zone \"attic\" in {content}/levels/zones.json; expected one of bathroom, bedroom, garage, garden, "
       "kitchen, living, playroom, porch"},
      {"a chain level with a finish", R"({"object": null, "chain": {"object": [1, 1], "parent": [2, 2], "end": {"at": [2, 1]}}})",
       "/finish: a chain level has no object to steal and no finish; drop this or the \"chain\""},
      {"hiding as a word", R"({"hiding": "yes"})", "/hiding: expected true or false, found the string \"yes\""},
      {"extra as an object", R"({"extra": {}})", "/extra: expected an array, found an object"},
      {"a number past a float", R"({"baby": [1e39, -4]})", "/baby/0: expected a number that fits a float, found 1e+39"},
      {"a facing past a float", R"({"furniture": [{"prefab": "Block", "at": [1, 1], "size": [1, 1, 1], "facing": -1e300}]})",
       "/furniture/0/facing: expected a number that fits a float, found -1e+300"},
      {"an unknown floor material", R"({"floors": [{"material": "materials/Lava", "at": [0, 0], "size": [2, 2]}]})",
       "/floors/0/material: no material \"materials/Lava\" in {content}/materials; expected a material id such as "
       "\"materials/Floor\""},
      {"a material outside its folder", R"({"rugs": [{"material": "materials/../build", "at": [0, 0], "size": [2, 2]}]})",
       "/rugs/0/material: no material \"materials/../build\" in {content}/materials; expected a material id such as "
       "\"materials/Floor\""},
      {"an unknown block material", R"({"furniture": [{"prefab": "Block", "at": [1, 1], "size": [1, 1, 1], "material": "Wood"}]})",
       "/furniture/0/material: no material \"Wood\" in {content}/materials; expected a material id such as \"materials/Floor\""},
      {"a wire on a path", R"({"setPieces": [{"kind": "band", "id": "b", "at": [1, 1]}], "wiring": [{"on": "../../build", "do": [{"target": "b", "method": "SetActive"}]}]})",
       "/wiring/0/on: no event \"../../build\" in {content}/assets/events; expected an event's name such as \"Steal\""},
      {"a prefab on a path", R"({"furniture": [{"prefab": "../scenes/Game", "at": [1, 1]}]})", "/furniture/0/prefab: no prefab \"../scenes/Game\" in {content}/prefabs/furniture or {content}/prefabs; expected a "
       "furniture prefab's name, or the shapes \"Block\" or \"BlockSofa\""},
  };
  for (const Case& c : cases) {
    // A fresh document for each case, as merge_patch changes it in place and one fault would
    // otherwise carry over to the next.
    json doc = Minimal();
    doc.merge_patch(json::parse(c.patch));
    const std::string error = ErrorOf(doc);
    std::string expected = std::string("content/levels/Level9.json: at ") + c.message;
    // A message may name the content folder more than once, as the prefab cases do, so the search
    // is repeated until no mark is left. 9 is the length of "{content}".
    for (std::size_t at = expected.find("{content}"); at != std::string::npos; at = expected.find("{content}"))
      expected.replace(at, 9, kContent.string());
    EXPECT_EQ(error, expected)
        << c.what;
  }
}

// Looks through the list itself and not through the children of its objects, and returns the first
// match, or null when there is none. The pointer leads into `list`, so the scene must outlive it;
// the tests keep the built scene in a local for that reason.
const json* Named(const json& list, const std::string& name) {
  for (const json& o : list)
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

// A doorway leaves a gap of its width in the wall, centred on the point nearest to it; an
// inner wall that is not along an axis is turned to lie between its ends.
// The level folder as the tools list and read it: every fault is the content error naming
// the file, never an abort.
TEST(LevelFile, TheLevelFolderRefusesWhatIsNoLevelFileByName) {
  // The process id keeps two runs on one machine apart, and a folder left behind by an earlier
  // process with the same id is cleared first.
  const std::filesystem::path content = std::filesystem::temp_directory_path() / fmt::format("levels-{}", ::getpid());
  std::filesystem::remove_all(content);
  std::filesystem::create_directories(content / "levels");
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& levels);
    // The entry that `make` puts in the folder; its full path must appear in the error.
    const char* file;
    const char* expected;
  };
  const Case cases[] = {
      {"a number past an int", [](const std::filesystem::path& l) { std::ofstream(l / "Level99999999999.json") << "{}"; },
       "Level99999999999.json", "out of range"},
      {"level zero", [](const std::filesystem::path& l) { std::ofstream(l / "Level0.json") << "{}"; }, "Level0.json",
       "out of range"},
      {"a folder", [](const std::filesystem::path& l) { std::filesystem::create_directories(l / "Level3.json"); },
       "Level3.json", "is a folder"},
      {"nesting past the content's limit",
       [](const std::filesystem::path& l) {
         // The brackets are balanced, so the text is well-formed JSON and its depth of 20000
         // arrays is the only thing to refuse.
         std::ofstream(l / "Level4.json") << R"({"extra": )" << std::string(20000, '[') << std::string(20000, ']') << "}";
       },
       "Level4.json", "nest deeper than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the error can come only from the entry this case makes.
    std::filesystem::remove_all(content / "levels");
    std::filesystem::create_directories(content / "levels");
    c.make(content / "levels");
    std::string error;
    try {
      // Listing and reading share one try, so the test does not care which of the two refuses the
      // entry. A bad name may stop the listing, while a fault inside the file shows only once it
      // is read.
      for (const LevelFiles& f : ListLevels(content)) LoadLevel(f.source);
    } catch (const engine::ContentError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find((content / "levels" / c.file).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  try {
    // A content folder that does not exist is an error as well, not an empty list of levels.
    ListLevels(content / "nowhere");
  } catch (const engine::ContentError& e) {
    error = e.what();
  }
  EXPECT_NE(error.find((content / "nowhere").string() + ": at /: no content folder there"), std::string::npos) << error;
  std::filesystem::remove_all(content);
}

// Checks the pieces a wall is cut into by their centres and lengths. A piece's scale in x is its
// length and its position is its middle, so a piece from a to b has its centre at (a + b) / 2 and
// the length b - a.
TEST(LevelFile, DoorwaysCutGapsInTheirWalls) {
  json doc = Minimal();
  // The point lies 1.2 m inside the room from the wall's line at z 5.2. Its nearest point on the
  // wall is at x 1, and a width of 2 reaches 1 m to either side: x 0 to 2.
  doc["room"]["doorways"] = json::parse(R"([{"wall": "north", "at": [1, 4], "width": 2}])");
  // The first doorway is half a metre off its wall, so it lands at x -1 and its width of 1 cuts x
  // -1.5 to -0.5. The second wall runs diagonally and has no doorway, so it stays in one piece.
  doc["walls"] = json::parse(R"([{"from": [-5, 0], "to": [5, 0], "doorways": [{"at": [-1, 0.5], "width": 1}]},
                                 {"from": [0, 0], "to": [3, 3]}])");
  const json scene = BuildLevel(ParseLevel(doc, "Level9.json"), kContent).scene;
  // The scene's first object holds the walls, the floor and the furniture as its children, so the
  // tests look there for what the room is made of.
  const json& env = scene["objects"][0]["children"];
  // North runs from x -5.4 to 5.4 at z 5.2; the gap is x 0..2.
  const json* west = Named(env, "Wall North");
  // The first piece keeps the wall's name and the next one gets a number after it.
  const json* east = Named(env, "Wall North 2");
  ASSERT_TRUE(west && east) << env.dump();
  // The piece left of the gap runs from -5.4 to 0: centre -2.7, length 5.4. The one right of it
  // runs from 2 to 5.4: centre 3.7, length 3.4.
  EXPECT_NEAR(west->at("position")[0].get<double>(), (-5.4 + 0) / 2, 1e-3);
  EXPECT_NEAR(west->at("scale")[0].get<double>(), 5.4, 1e-3);
  EXPECT_NEAR(east->at("position")[0].get<double>(), (2 + 5.4) / 2, 1e-3);
  EXPECT_NEAR(east->at("scale")[0].get<double>(), 3.4, 1e-3);
  // One doorway leaves two pieces; a third would mean a stray sliver of wall.
  EXPECT_EQ(Named(env, "Wall North 3"), nullptr);
  // Inner walls are numbered from 1 in the order of the file, and their pieces after that. "Wall 1
  // 2" is the second piece of the first wall, "Wall 2" the whole second wall.
  const json* inner = Named(env, "Wall 1");
  const json* inner2 = Named(env, "Wall 1 2");
  ASSERT_TRUE(inner && inner2);
  EXPECT_NEAR(inner->at("scale")[0].get<double>(), 3.5, 1e-3);   // -5 .. -1.5
  EXPECT_NEAR(inner2->at("scale")[0].get<double>(), 5.5, 1e-3);  // -0.5 .. 5
  const json* diagonal = Named(env, "Wall 2");
  ASSERT_TRUE(diagonal);
  // From (0, 0) to (3, 3) the wall heads equally along x and z. Its length lies along its own x
  // axis, and a turn of -45 degrees about y brings that axis to this heading. The length is sqrt(3
  // * 3 + 3 * 3), about 4.24.
  EXPECT_NEAR(diagonal->at("rotation")[1].get<double>(), -45, 1e-3);
  EXPECT_NEAR(diagonal->at("scale")[0].get<double>(), std::sqrt(18.0), 1e-3);
}

// The south wall, on the camera's side, blocks at full height but shows only as a low
// skirting, so the player sees where the floor ends without the wall hiding the room.
TEST(LevelFile, TheSouthWallBlocksInFullAndShowsLow) {
  const json scene = BuildLevel(ParseLevel(Minimal(), "Level9.json"), kContent).scene;
  const json& env = scene["objects"][0]["children"];
  // The wall is two objects: one that blocks and is not drawn, and one that is drawn and does not
  // block. Each is checked for the component it needs and against the one it must not have.
  const json* wall = Named(env, "Wall South");
  const json* look = Named(env, "Wall South Look");
  ASSERT_TRUE(wall && look) << env.dump();
  // Tells whether an object has a component of the given type among its own; children are not
  // searched.
  auto has = [](const json& o, const char* type) {
    for (const json& c : o["components"])
      if (c["type"] == type) return true;
    return false;
  };
  EXPECT_TRUE(has(*wall, "BoxCollider"));
  EXPECT_FALSE(has(*wall, "MeshRenderer"));
  EXPECT_TRUE(has(*look, "MeshRenderer"));
  EXPECT_FALSE(has(*look, "BoxCollider")) << "the look adds nothing to bump into";
  EXPECT_NEAR(wall->at("scale")[1].get<double>(), 3.0, 1e-3);
  EXPECT_LE(look->at("scale")[1].get<double>(), 0.5);
  // A box is placed by its centre, so it stands on the floor at y 0 when its centre is at half its
  // height: a skirting 0.4 high would sit at y 0.2.
  EXPECT_NEAR(look->at("scale")[1].get<double>() / 2, look->at("position")[1].get<double>(), 1e-3) << "it stands on the floor";
  // The same length and the same place in x and z keep the skirting in line with what blocks, so
  // the player is stopped where the wall is seen.
  EXPECT_EQ(look->at("scale")[0], wall->at("scale")[0]);
  EXPECT_EQ(look->at("position")[0], wall->at("position")[0]);
  EXPECT_EQ(look->at("position")[2], wall->at("position")[2]);
}

// A patrol's route becomes the children of its Route, however many, relative to where it
// starts; the patrol walks them in order.
TEST(LevelFile, APatrolRouteBecomesItsWaypoints) {
  json doc = Minimal();
  // Four points, and the first is the spot where the patrol stands. It is kept as a waypoint like
  // the others.
  doc["chasers"] = json::parse(R"([{"kind": "patrol", "id": "dad", "at": [1, 1], "route": [[1, 1], [4, 1], [4, 4], [1, 4]]}])");
  const json scene = BuildLevel(ParseLevel(doc, "Level9.json"), kContent).scene;
  const json* dad = nullptr;
  for (const json& o : scene["objects"])
    if (o.value("id", "") == "dad") dad = &o;
  ASSERT_TRUE(dad);
  json route;
  // The patrol is a prefab with overrides, and its route is the override whose path is "Route". A
  // second copy of the route on PatrolHandler could come to disagree with the children, so no
  // override may name that component.
  for (const json& o : dad->at("overrides")) {
    if (o.value("path", "") == "Route") route = o["children"];
    EXPECT_NE(o.value("component", ""), "PatrolHandler") << "the route is written once, as the Route's children";
  }
  ASSERT_EQ(route.size(), 4u);
  // Waypoints are relative to the patrol's start: the third point (4, 4) less (1, 1) is (3, 3), at
  // height 0. Left in room coordinates it would read (4, 4).
  EXPECT_EQ(route[2]["position"], json::parse("[3.0, 0.0, 3.0]"));
}

// Furniture by name is the furniture prefab, placed and turned; the builder's own shapes
// are boxes of the size given.
TEST(LevelFile, FurnitureIsAPrefabByNameOrABuilderShape) {
  json doc = Minimal();
  // Both entries are sofas, one by the name of a prefab and one as the builder's shape, so the
  // test also shows that the two are told apart.
  doc["furniture"] = json::parse(R"([{"prefab": "Sofa", "at": [1, 2], "facing": 90},
                                     {"prefab": "BlockSofa", "at": [-2, 2], "size": [3, 1.8, 1.6]}])");
  const json scene = BuildLevel(ParseLevel(doc, "Level9.json"), kContent).scene;
  const json& env = scene["objects"][0]["children"];
  const json* prefab = nullptr;
  // A placed prefab is recognised by its path under the content folder, which the builder
  // completes from the short name "Sofa".
  for (const json& o : env)
    if (o.value("prefab", "") == "prefabs/furniture/Sofa") prefab = &o;
  ASSERT_TRUE(prefab) << env.dump();
  EXPECT_EQ(prefab->at("rotation"), json::parse("[0.0, 90.0, 0.0]"));
  // The builder's shape goes by the name "Sofa", not "BlockSofa". Named returns the first match,
  // so this finds the shape only while no object before it in the list has that name.
  const json* shape = Named(env, "Sofa");
  ASSERT_TRUE(shape);
  // The size reaches the first component in the order the level gives it: width, height, depth.
  EXPECT_EQ(shape->at("components")[0]["size"], json::parse("[3.0, 1.8, 1.6]"));
  EXPECT_EQ(shape->at("children").size(), 4u);
}

// Each zone builds its rooms from its own floor, walls and light, and no two zones share
// them, so a player tells the zones apart at a glance.
TEST(LevelFile, EachZoneHasItsOwnFloorWallsAndLight) {
  const json zones = json::parse(std::ifstream(kContent / "levels" / "zones.json"));
  // A new zone needs this count raised, and the loop below then holds it to the same rules as the
  // others.
  EXPECT_EQ(zones.size(), 8u) << "living rooms, kitchen, bedrooms, garden, bathroom, playroom, garage, porch";
  // One entry for each zone: floor material, wall material, light colour and background, in that
  // order. The comparison at the end goes by position in this array.
  std::vector<std::array<std::string, 4>> looks;
  for (const auto& [name, zone] : zones.items()) {
    SCOPED_TRACE(name);
    json doc = Minimal();
    doc["zone"] = name;
    const json scene = BuildLevel(ParseLevel(doc, "Level9.json"), kContent).scene;
    const json& env = scene["objects"][0]["children"];
    const json* floor = Named(env, "Floor");
    const json* wall = Named(env, "Wall North");
    ASSERT_TRUE(floor && wall);
    // The floor's material is on its first child, while a wall carries its own.
    const std::string floorMaterial = floor->at("children")[0]["components"][0]["material"];
    const std::string wallMaterial = wall->at("components")[0]["material"];
    // A material id is a path below the content folder without its ".json", so the file can be
    // looked up directly.
    for (const std::string& m : {floorMaterial, wallMaterial})
      EXPECT_TRUE(std::filesystem::exists(kContent / (m + ".json"))) << m;
    std::string light, background;
    for (const json& o : scene["objects"]) {
      // A light without a colour is recorded as "default", so two zones that both leave it out
      // count as sharing their light and fail below.
      if (o.value("id", "") == "sun") light = o["components"][0].value("color", json("default")).dump();
      if (o.value("id", "") == "camera") background = o["components"][0]["backgroundColor"].dump();
    }
    looks.push_back({floorMaterial, wallMaterial, light, background});
  }
  // Each pair of zones is compared once, as j stays below i: 8 zones make 28 pairs with 4 looks
  // each. Looks are compared only with the same kind, so one zone's floor may equal another's
  // wall.
  for (std::size_t i = 0; i < looks.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NE(looks[i][k], looks[j][k]) << "zones " << i << " and " << j << " share " << looks[i][k];
}

// What a zone puts around its rooms is named in zones.json like its floor: a zone that
// leaves it out or names no material is told at its own path there, not in the level.
TEST(LevelFile, AZoneWithoutItsSurroundingsNamesZonesJsonAndThePath) {
  struct Case {
    const char* what;
    const char* surround;  // the attic's "surround" value as JSON; null leaves it out
    // The place within zones.json that the message must name, not a place in the level.
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"left out", nullptr, "at /attic:", "the zone has no \"surround\""},
      {"not a material id", "7", "at /attic/surround:", "expected a material id"},
      {"a material not there", R"("materials/zones/Nowhere")", "at /attic/surround:", "no material \"materials/zones/Nowhere\""},
  };
  // This folder gets a zones.json and no materials at all. The zone's floor, wall and rug are
  // missing from it too, so the cases also rely on the surround being the fault that is told
  // first.
  const std::filesystem::path content = engine::MakeTempDir("zone-surround");
  std::filesystem::create_directories(content / "levels");
  for (const Case& c : cases) {
    json attic = json::parse(R"({"floor": "materials/ZoneFloor", "wall": "materials/ZoneWall", "rug": "materials/ZoneRug",
                                 "light": {}, "background": "#000000"})");
    // The text is parsed as JSON, so "7" becomes a number and the quoted path a string. With no
    // text the key stays out altogether.
    if (c.surround) attic["surround"] = json::parse(c.surround);
    // The stream is a temporary, so the file is written and closed by the end of this line, before
    // BuildLevel reads it. Opening it anew also drops the previous case's text.
    std::ofstream(content / "levels" / "zones.json") << json{{"attic", attic}}.dump();
    json doc = Minimal();
    doc["zone"] = "attic";
    std::string error;
    try {
      BuildLevel(ParseLevel(doc, "content/levels/Level9.json"), content);
    } catch (const engine::ContentError& e) {
      error = e.what();
    }
    // The colon after the path shows that zones.json is the file blamed, and not merely mentioned
    // in a message about Level9.json.
    EXPECT_NE(error.find((content / "levels" / "zones.json").string() + ": "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
  std::filesystem::remove_all(content);
}

// A wire calls a method of the target's component when it names the component.
TEST(LevelFile, AWireMayNameTheComponentItCalls) {
  json doc = Minimal();
  doc["setPieces"] = json::parse(R"([{"kind": "explosion", "id": "boom", "at": [1, 1]}])");
  doc["wiring"] = json::parse(R"([{"on": "Steal", "do": [{"target": "boom", "component": "ExplosionForcer", "method": "Force"}]}])");
  const json scene = BuildLevel(ParseLevel(doc, "Level9.json"), kContent).scene;
  const json* wire = nullptr;
  for (const json& o : scene["objects"])
    if (o.value("id", "") == "wire1") wire = &o;
  ASSERT_TRUE(wire);
  // The "do" list becomes the component's _response, one entry for a call, and the component named
  // in the level must come through unchanged.
  EXPECT_EQ(wire->at("components")[0]["_response"][0]["component"], "ExplosionForcer");
}

// A content folder holding only level files of the zones given, Level1 upwards unless
// `numbers` says otherwise, and a build list with a scene that is not a level.
struct ListsFixture {
  std::filesystem::path dir = engine::MakeTempDir("level-lists");
  // Needs at least as many `numbers` as zones when any are given. With {1, 2, 4} the third zone
  // goes into Level4.json and there is no Level3.json.
  ListsFixture(const std::vector<std::string>& zones, std::vector<int> numbers = {}) {
    std::filesystem::create_directories(dir / "levels");
    std::filesystem::create_directories(dir / "assets");
    // Level7 stands between the two other scenes on purpose: it is an old entry that the new list
    // must take out and put back in its place among the levels.
    std::ofstream(dir / "build.json") << R"({"scenes": ["Game", "Level7", "Credits"]})";
    // restartLevelIndex does not come from the level files, so it shows whether the fields already
    // there survive.
    std::ofstream(dir / "assets" / "GameLevelSystem.json") << R"({"type": "GameLevelSystem", "restartLevelIndex": 0})";
    for (std::size_t i = 0; i < zones.size(); ++i) {
      json doc = Minimal();
      doc["zone"] = zones[i];
      const int n = numbers.empty() ? static_cast<int>(i) + 1 : numbers[i];
      std::ofstream(dir / "levels" / fmt::format("Level{}.json", n)) << doc.dump();
    }
  }
  ~ListsFixture() { std::filesystem::remove_all(dir); }
  LevelLists Lists() const { return BuildLists(dir, ListLevels(dir)); }
};

// Chapters follow the zones in level order; a zone that comes back starts a new chapter;
// the other scenes and fields stay as they were.
TEST(LevelLists, TheBuildListAndChaptersComeFromTheLevelFiles) {
  // Eleven levels, so that Level10 and Level11 have to follow Level9 by number; sorted as text
  // they would come right after Level1.
  ListsFixture f({"living", "living", "kitchen", "kitchen", "kitchen", "living", "bedroom", "bedroom", "bedroom", "bedroom", "bedroom"});
  const LevelLists lists = f.Lists();
  // The scenes that are not levels come first in their old order, followed by the levels.
  EXPECT_EQ(lists.build["scenes"], json::parse(R"(["Game", "Credits", "Level1", "Level2", "Level3", "Level4", "Level5",
      "Level6", "Level7", "Level8", "Level9", "Level10", "Level11"])"));
  std::vector<std::size_t> sizes;
  for (const json& chapter : lists.system["levels"]) sizes.push_back(chapter["levels"].size());
  // Runs of equal zones: two living, three kitchen, one living, five bedroom. Grouped by zone name
  // instead, the sixth level would join the first chapter and the sizes would be 3, 3, 5.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 3, 1, 5}));
  // The fifth level of the fourth chapter is 2 + 3 + 1 + 5 = 11, counted over all chapters.
  EXPECT_EQ(lists.system["levels"][3]["levels"][4], "assets/levels/Level11");
  EXPECT_EQ(lists.system["restartLevelIndex"], 0);
}

TEST(LevelLists, AGapInTheNumbersNamesTheFileAfterIt) {
  ListsFixture f({"living", "living", "living"}, {1, 2, 4});
  try {
    f.Lists();
    ADD_FAILURE() << "no error for a missing Level3";
  } catch (const engine::ContentError& e) {
    // The missing file cannot be opened to show a fault, so the error is placed at the root of the
    // next file there is, and its text names the one expected.
    EXPECT_NE(std::string(e.what()).find("Level4.json: at /:"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("expected Level3.json"), std::string::npos) << e.what();
  }
}

TEST(LevelFile, TheShippedScenesAreWhatTheirLevelFilesBuild) {
  // With no levels listed there would be nothing to compare, and the check below could pass
  // without having looked at a single scene.
  EXPECT_FALSE(ListLevels(kContent).empty());
  // Each stale level is its own failure, so one run shows the complete list and does not stop at
  // the first.
  for (const std::string& problem : StaleLevels(kContent)) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace levels
