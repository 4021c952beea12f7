#include "engine/render/texture_gen.hpp"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr int kSize = 128;

float Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise that tiles with period `period` cells.
float Noise(float x, float y, int period, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = math::Lerp(at(x0, y0), at(x0 + 1, y0), sx);
  const float b = math::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return math::Lerp(a, b, sy);
}

Color Mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

Color Hex(std::uint32_t rgb) {
  return Color(static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
               static_cast<float>(rgb & 255) / 255.0f, 1.0f);
}

void Tiles(Texture& t, int v) {
  static const std::uint32_t base[kTextureVariants] = {0xe8e4da, 0xb9d3e0, 0xd9c3a5, 0x9fb59a};
  static const int counts[kTextureVariants] = {4, 8, 4, 2};
  const Color c = Hex(base[v]), grout = c * 0.62f;
  const int cell = kSize / counts[v];
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int cx = x / cell, cy = y / cell;
      const bool edge = x % cell < 2 || y % cell < 2;
      const float shade = 0.92f + 0.08f * Hash(cx, cy, v) + 0.03f * Noise(static_cast<float>(x) / 8.0f, static_cast<float>(y) / 8.0f, kSize / 8, v);
      // Variant 2 is a checkerboard.
      const float check = (v == 2 && (cx + cy) % 2) ? 0.8f : 1.0f;
      Color px = edge ? grout : c * shade * check;
      px.a = 1;
      t.SetPixel(x, y, px);
    }
}

void Wood(Texture& t, int v) {
  static const std::uint32_t light[kTextureVariants] = {0xc89b6d, 0xa8774a, 0xdcc19a, 0x8a5a3b};
  const Color a = Hex(light[v]), b = a * 0.72f;
  const int planks = 4 + v % 2 * 2;
  const int plankW = kSize / planks;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int p = x / plankW;
      const float offset = Hash(p, 0, v + 7) * kSize;
      const float grain = std::sin((static_cast<float>(x % plankW) * 0.9f +
                                    Noise(static_cast<float>(x) / 16.0f, (static_cast<float>(y) + offset) / 16.0f, 8, v) * 6.0f)) *
                              0.5f +
                          0.5f;
      Color px = Mix(a, b, grain * 0.5f + 0.25f * Hash(p, 1, v));
      if (x % plankW == 0 || (static_cast<int>(static_cast<float>(y) + offset) % kSize) == 0) px = b * 0.7f;
      px.a = 1;
      t.SetPixel(x, y, px);
    }
}

void Carpet(Texture& t, int v) {
  static const std::uint32_t base[kTextureVariants] = {0x8b3a3a, 0x3a5a8b, 0x5f7f4a, 0x7a6a9a};
  const Color c = Hex(base[v]);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float fibre = Hash(x, y, v) * 0.18f + Noise(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, kSize / 4, v) * 0.12f;
      Color px = c * (0.85f + fibre);
      // A border band a few texels in from the edge.
      const int d = std::min(std::min(x, kSize - 1 - x), std::min(y, kSize - 1 - y));
      if (d > 6 && d < 12) px = Mix(px, Color(0.95f, 0.85f, 0.55f, 1), 0.6f);
      px.a = 1;
      t.SetPixel(x, y, px);
    }
}

void Wallpaper(Texture& t, int v) {
  static const std::uint32_t base[kTextureVariants] = {0xf1e3c6, 0xcfe0d2, 0xe6d0dc, 0xd6dbe8};
  const Color c = Hex(base[v]), ink = c * 0.82f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float m = 0;
      switch (v) {
        case 0: m = (x % 16) < 6 ? 1.0f : 0.0f; break;  // stripes
        case 1: {
          const float dx = static_cast<float>(x % 32) - 16, dy = static_cast<float>(y % 32) - 16;
          m = dx * dx + dy * dy < 25 ? 1.0f : 0.0f;  // dots
          break;
        }
        case 2: m = ((x + y) % 24 < 3 || (x - y + kSize) % 24 < 3) ? 1.0f : 0.0f; break;  // diamonds
        default: m = std::sin(static_cast<float>(y) / 6.0f + std::sin(static_cast<float>(x) / 10.0f) * 2.0f) > 0.7f ? 1.0f : 0.0f;
      }
      Color px = Mix(c, ink, m) * (0.97f + 0.03f * Hash(x, y, v));
      px.a = 1;
      t.SetPixel(x, y, px);
    }
}

void Circle(Texture& t, bool coin) {
  const float r = kSize * 0.5f - 1.0f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kSize * 0.5f, dy = static_cast<float>(y) + 0.5f - kSize * 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float alpha = math::Clamp01(r - d);
      Color px(1, 1, 1, alpha);
      if (coin) {
        const Color gold = Hex(0xf5c542), rim = Hex(0xc98f1a), shine = Hex(0xfff0a8);
        px = d > r * 0.82f ? rim : gold;
        if (d < r * 0.6f && std::abs(dx) < r * 0.12f) px = rim;           // the coin's mark
        if (dx < 0 && dy > 0 && d > r * 0.65f && d < r * 0.75f) px = shine;  // highlight arc
        px.a = alpha;
      }
      t.SetPixel(x, y, px);
    }
  t.repeat = false;
}

}  // namespace

const std::vector<std::string>& GeneratedTextureKinds() {
  static const std::vector<std::string> kinds = {"tiles", "wood", "carpet", "wallpaper", "coin", "circle"};
  return kinds;
}

std::unique_ptr<Texture> GenerateTexture(const std::string& kind, int variant) {
  const bool single = kind == "coin" || kind == "circle";
  if (variant < 0 || variant >= (single ? 1 : kTextureVariants)) return nullptr;
  void (*paint)(Texture&, int) = nullptr;
  if (kind == "tiles") paint = [](Texture& t, int v) { Tiles(t, v); };
  else if (kind == "wood") paint = [](Texture& t, int v) { Wood(t, v); };
  else if (kind == "carpet") paint = [](Texture& t, int v) { Carpet(t, v); };
  else if (kind == "wallpaper") paint = [](Texture& t, int v) { Wallpaper(t, v); };
  else if (kind == "coin") paint = [](Texture& t, int) { Circle(t, true); };
  else if (kind == "circle") paint = [](Texture& t, int) { Circle(t, false); };
  else return nullptr;
  auto t = std::make_unique<Texture>();
  t->SetPainter(kSize, kSize, [paint, variant](Texture& tex) { paint(tex, variant); });
  return t;
}

}  // namespace engine
