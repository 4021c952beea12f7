#pragma once
// Textures made at start-up, so that rooms show their zoning without image files.
// Kinds: "tiles", "wood", "carpet" (a rug), "plush" (the same without the rug's border),
// "wallpaper", "grass", "leaves", "books", "brick"
// (variants 0..kTextureVariants-1 differ in colour and pattern), "coin" and "circle" (one
// variant each, white circle with soft edge), the icons "hand" and "gear" (one variant each),
// and the kinds the game registers.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"

namespace engine {

inline constexpr int kTextureVariants = 4;

using TexturePainter = void (*)(Texture& texture, int variant);

// Adds a kind of picture (for example the game's own icons) painted into a square texture
// of `size` texels on first use; registering a kind again replaces it.
void RegisterGeneratedTexture(const std::string& kind, int variants, int size, TexturePainter paint);

// Null when the kind or variant is unknown.
std::unique_ptr<Texture> GenerateTexture(const std::string& kind, int variant);
// How many variants a kind has; 0 for an unknown kind.
int GeneratedTextureVariants(const std::string& kind);
// Every kind, sorted by name.
std::vector<std::string> GeneratedTextureKinds();

}  // namespace engine
