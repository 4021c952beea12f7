#pragma once
// Textures made at start-up, so that rooms show their zoning without image files.
// Kinds: "tiles", "wood", "carpet", "wallpaper" (variants 0..kVariants-1 differ in colour
// and pattern), "coin" and "circle" (one variant each, white circle with soft edge), and
// the icons "hand" and "gear" (one variant each).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"

namespace engine {

inline constexpr int kTextureVariants = 4;

// Null when the kind or variant is unknown.
std::unique_ptr<Texture> GenerateTexture(const std::string& kind, int variant);
const std::vector<std::string>& GeneratedTextureKinds();

}  // namespace engine
