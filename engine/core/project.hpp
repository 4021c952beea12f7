#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Project settings from content/project.json: the names of layers 0..31 and the tags.
class Project {
 public:
  static constexpr int kLayerCount = 32;
  // Reads the file; a missing file leaves the built-in defaults. Throws ContentError.
  void Load(const std::filesystem::path& file);

  // -1 when no layer has this name.
  int NameToLayer(const std::string& name) const;
  const std::string& LayerToName(int layer) const;
  bool HasTag(const std::string& tag) const;
  const std::vector<std::string>& tags() const { return tags_; }
  // Bit mask of the named layers; unknown names are ignored.
  int GetMask(const std::vector<std::string>& names) const;

 private:
  std::array<std::string, kLayerCount> layers_{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  std::vector<std::string> tags_{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
};

}  // namespace engine
