#pragma once
// One proposed level from a seed: the room's shape, the zone's furniture set along its
// walls, the way from the baby to the object and back, who watches it and the set pieces
// that change it. Pure: the same kit, difficulty and seed give the same level.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/generator/zone_kit.hpp"

namespace generator {

inline constexpr int kMinDifficulty = 1;
inline constexpr int kMaxDifficulty = 10;

struct Proposal {
  nlohmann::ordered_json level;  // a level file's document, keys in the order they are written
  std::string shape;     // "open", "split", "corner" or "zigzag"
  std::string asks;      // what the level asks of the player, in a few words
};

Proposal Propose(const ZoneKit& kit, int difficulty, std::uint64_t seed);

}  // namespace generator
