/*
 * Layers a JSON settings file over built-in layer names and tags, then answers lookups between
 * names, numbers and bit masks. Loading overwrites just the layer slots the file lists and appends
 * tags not yet known, so the other defaults stay in force.
 */
#include "engine/core/project.hpp"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/json_file.hpp"
#include "engine/core/load_context.hpp"

namespace engine {

void Project::Load(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  const nlohmann::json j = ReadJsonFile(file);
  auto fail = [&](const std::string& path, const std::string& what) {
    throw ContentError::At(file.string(), path, what);
  };
  if (!j.is_object()) fail("/", "expected an object with \"layers\" and \"tags\"");
  if (j.contains("layers")) {
    const auto& layers = j["layers"];
    if (!layers.is_object()) fail("/layers", "expected an object from layer number to name");
    for (auto& [k, v] : layers.items()) {
      // A key that std::stoi cannot parse leaves -1 here, so text and out-of-range numbers end in
      // the same error below.
      int n = -1;
      try {
        n = std::stoi(k);
      } catch (...) {
      }
      if (n < 0 || n >= kLayerCount) fail("/layers/" + k, "expected a layer number 0..31");
      if (!v.is_string()) fail("/layers/" + k, "expected a layer name");
      layers_[static_cast<std::size_t>(n)] = v.get<std::string>();
    }
  }
  if (j.contains("tags")) {
    const auto& tags = j["tags"];
    if (!tags.is_array()) fail("/tags", "expected an array of tag names");
    for (std::size_t i = 0; i < tags.size(); ++i) {
      if (!tags[i].is_string()) fail(fmt::format("/tags/{}", i), "expected a tag name");
      // The check keeps a repeated tag, or one that is already a default, from being listed twice.
      if (!HasTag(tags[i].get<std::string>())) tags_.push_back(tags[i].get<std::string>());
    }
  }
}

int Project::NameToLayer(const std::string& name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first
  // free slot, 3 by default.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layers_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& Project::LayerToName(int layer) const {
  // Static, because the returned reference must outlive the call.
  static const std::string empty;
  if (layer < 0 || layer >= kLayerCount) return empty;
  return layers_[static_cast<std::size_t>(layer)];
}

bool Project::HasTag(const std::string& tag) const {
  for (auto& t : tags_)
    if (t == tag) return true;
  return false;
}

int Project::GetMask(const std::vector<std::string>& names) const {
  // With the default names, {"Water", "UI"} gives 1 << 4 | 1 << 5 = 48.
  int mask = 0;
  for (auto& n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

}  // namespace engine
