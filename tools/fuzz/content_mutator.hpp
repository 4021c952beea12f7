#pragma once
// Damages content the ways content goes wrong: a value of another kind or beyond its
// range, a key lost or emptied, a prefab that holds itself (or a pair that hold each
// other), nesting far too deep, a file cut short or with a byte flipped. Each call says
// what it did, so a finding can be read without a debugger.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

class ContentMutator {
 public:
  explicit ContentMutator(std::uint64_t seed) : rng_(seed) {}

  // One to three damages to the parsed document of `id` (its content id, e.g.
  // "prefabs/Baby"); `prefabIds` lets a prefab be made to hold another.
  std::string MutateJson(nlohmann::json& doc, const std::string& id, const std::vector<std::string>& prefabIds);
  // Damage to the text itself: cut short, a byte flipped, a number no double holds.
  std::string MutateText(std::string& text);

  std::mt19937_64& rng() { return rng_; }
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

 private:
  std::string MutateOnce(nlohmann::json& doc, const std::string& id, const std::vector<std::string>& prefabIds);
  std::mt19937_64 rng_;
};

// Every value of `doc`, containers and leaves, depth first.
std::vector<nlohmann::json*> Nodes(nlohmann::json& doc);

}  // namespace fuzz
