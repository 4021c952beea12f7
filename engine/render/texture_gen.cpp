/*
 * Computes pictures texel by texel from integer hashes, so the built-in patterns come out the same
 * on each run. GenerateTexture looks a kind up in the Painters table and gives the new texture a
 * callback that runs the painter when the pixels are first needed. Its range check on the variant
 * is what lets the built-in painters index their four-entry colour tables with v directly.
 * RegisterGeneratedTexture writes to the same table, so a kind has to be registered before it is
 * asked for.
 */
#include "engine/render/texture_gen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/render/icon_textures.hpp"

namespace engine {

namespace {

constexpr int kSize = 128;

// Returns 0 to 1 with both ends possible, which matters to callers that turn the result into an
// index. The mixing is done unsigned, where overflow wraps in a defined way.
float Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise that tiles with period `period` cells.
float Noise(float x, float y, int period, int seed) {
  // floor rather than a plain cast keeps the fraction in 0..1 below zero: x = -0.25 gives cell -1
  // and fx 0.75.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Wraps cell indices, negative ones included: with period 16, cell 16 becomes 0 and cell -1
  // becomes 15. The noise therefore tiles when the texture spans a whole number of periods, as 128
  // texels at 8 per cell do.
  auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  // These weights have zero slope at both ends, so cell borders do not show as creases.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = math::Lerp(at(x0, y0), at(x0 + 1, y0), sx);
  const float b = math::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return math::Lerp(a, b, sy);
}

// t is not clamped, and alpha is blended along with the colour.
Color Mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

Color Hex(std::uint32_t rgb) {
  return Color(static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
               static_cast<float>(rgb & 255) / 255.0f, 1.0f);
}

void Tiles(Texture& t, int v) {
  static const std::uint32_t base[kTextureVariants] = {0xe8e4da, 0xb9d3e0, 0xd9c3a5, 0x9fb59a};
  static const int counts[kTextureVariants] = {4, 8, 4, 2};
  // Scaling a Color scales its alpha too, which is why px.a is set back to 1 before SetPixel here
  // and in the painters below.
  const Color c = Hex(base[v]), grout = c * 0.62f;
  // The counts divide 128 exactly, so the tiles also meet across the wrap: 8 tiles give cells of
  // 16 texels.
  const int cell = kSize / counts[v];
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int cx = x / cell, cy = y / cell;
      // Grout covers just the first two texels of a cell on each axis; the neighbouring cell
      // supplies the opposite side.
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
  // Reads as 4 + (v % 2) * 2: even variants have four planks of 32 texels, odd ones six of 21.
  const int planks = 4 + v % 2 * 2;
  const int plankW = kSize / planks;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int p = x / plankW;
      // Shifts each plank by its own amount, so that end joints do not line up. The joint falls
      // where y + offset reaches a multiple of 128: an offset of 40 puts it at y = 88.
      const float offset = Hash(p, 0, v + 7) * kSize;
      // Noise moves the phase of the sine by up to 6 radians, bending straight stripes into wavy
      // grain; the result is then brought into 0..1.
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

// A rug has a border band a few texels in from the edge; wall-to-wall carpet does not.
void Fibres(Texture& t, int v, bool border) {
  static const std::uint32_t base[kTextureVariants] = {0x8b3a3a, 0x3a5a8b, 0x5f7f4a, 0x7a6a9a};
  const Color c = Hex(base[v]);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float fibre = Hash(x, y, v) * 0.18f + Noise(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, kSize / 4, v) * 0.12f;
      Color px = c * (0.85f + fibre);
      // Distance to the nearest edge, so the border is a closed frame five texels wide, from d = 7
      // to d = 11.
      const int d = std::min(std::min(x, kSize - 1 - x), std::min(y, kSize - 1 - y));
      if (border && d > 6 && d < 12) px = Mix(px, Color(0.95f, 0.85f, 0.55f, 1), 0.6f);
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
          // A disc of radius 5 around the middle of each 32-texel cell.
          m = dx * dx + dy * dy < 25 ? 1.0f : 0.0f;  // dots
          break;
        }
        // Adding kSize keeps x - y above zero. A negative value would leave a remainder of zero or
        // less, pass the < 3 test every time and fill half the picture with ink.
        case 2: m = ((x + y) % 24 < 3 || (x - y + kSize) % 24 < 3) ? 1.0f : 0.0f; break;  // diamonds
        default: m = std::sin(static_cast<float>(y) / 6.0f + std::sin(static_cast<float>(x) / 10.0f) * 2.0f) > 0.7f ? 1.0f : 0.0f;
      }
      Color px = Mix(c, ink, m) * (0.97f + 0.03f * Hash(x, y, v));
      px.a = 1;
      t.SetPixel(x, y, px);
    }
}

void Grass(Texture& t, int v) {
  static const std::uint32_t base[kTextureVariants] = {0x6a9e45, 0x5a8c3a, 0x86a94f, 0x4f7d4a};
  const Color c = Hex(base[v]);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Patches of lighter and darker lawn with single blades on top.
      const float patch = Noise(static_cast<float>(x) / 16.0f, static_cast<float>(y) / 16.0f, kSize / 16, v + 11);
      // y / 3 gives three rows the same hash, so a blade is one texel wide and three tall; about
      // one in seven passes the threshold.
      const float blade = Hash(x, y / 3, v + 5) > 0.86f ? 0.12f : 0.0f;
      Color px = c * (0.82f + 0.3f * patch + blade);
      px.a = 1;
      t.SetPixel(x, y, px);
    }
}

void Leaves(Texture& t, int v) {
  static const std::uint32_t base[kTextureVariants] = {0x4f8f3a, 0x2f6b33, 0x6fa048, 0x7a8c3c};
  const Color c = Hex(base[v]);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Two octaves of noise read as clumps of leaves with shadow between them.
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // The weights add up to 1, which keeps n in 0..1 and the brightness between 0.55 and 1.3.
      // Period 43 is the whole number nearest to 128 / 3.
      const float n = Noise(fx / 8.0f, fy / 8.0f, kSize / 8, v + 3) * 0.65f + Noise(fx / 3.0f, fy / 3.0f, 43, v + 9) * 0.35f;
      Color px = c * (0.55f + 0.75f * n);
      px.a = 1;
      t.SetPixel(x, y, px);
    }
}

void Books(Texture& t, int v) {
  static const std::uint32_t spines[6] = {0xb03a2e, 0x2e5fa8, 0xd9a531, 0x3f8a4e, 0x7b3f8c, 0xe8e0cc};
  const Color gap = Hex(0x2b1d14);
  // Spines of varied width and height standing on the bottom edge.
  int x = 0, book = 0;
  while (x < kSize) {
    // At least 5 texels, so x always advances and the loop ends.
    const int width = 5 + static_cast<int>(Hash(book, 0, v) * 9.0f);
    const int top = static_cast<int>(Hash(book, 1, v) * 30.0f);
    // 5.99 and not 6, because Hash can return exactly 1 and index 6 would lie past the last spine.
    const Color c = Hex(spines[static_cast<int>(Hash(book, 2, v) * 5.99f)]);
    for (int i = x; i < std::min(x + width, kSize); ++i)
      for (int y = 0; y < kSize; ++y) {
        // The first and last columns of a book keep the gap colour, leaving a dark line two texels
        // wide between neighbours. top shortens the book from above, as row 0 is the bottom.
        const bool inBook = y < kSize - top && i > x && i < x + width - 1;
        Color px = inBook ? c * (y % 40 < 4 ? 0.75f : 0.95f + 0.05f * Hash(i, y, v)) : gap;
        px.a = 1;
        t.SetPixel(i, y, px);
      }
    x += width;
    ++book;
  }
}

void Brick(Texture& t, int v) {
  static const std::uint32_t base[kTextureVariants] = {0xa9573d, 0xc9a66b, 0x8e8f93, 0xe9e4da};
  const Color c = Hex(base[v]), mortar = Hex(0xd8d2c4) * (v == 3 ? 0.8f : 1.0f);
  const int rowH = 16, brickW = 32;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int row = y / rowH;
      // Odd rows move by half a brick: joints start at x = 0, 32, 64 in row 0 and at 16, 48, 80 in
      // row 1.
      const int shifted = x + (row % 2) * (brickW / 2);
      const int col = shifted / brickW;
      const bool joint = y % rowH < 2 || shifted % brickW < 2;
      Color px = joint ? mortar : c * (0.85f + 0.2f * Hash(col, row, v) + 0.05f * Noise(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, kSize / 4, v));
      px.a = 1;
      t.SetPixel(x, y, px);
    }
}

void Circle(Texture& t, bool coin) {
  // 63 for a 128-texel picture, one less than half, so the soft edge is not cut off by the border.
  const float r = kSize * 0.5f - 1.0f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kSize * 0.5f, dy = static_cast<float>(y) + 0.5f - kSize * 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Fades over one texel: opaque up to d = 62, 0.75 at 62.25 and clear from 63 on.
      const float alpha = math::Clamp01(r - d);
      Color px(1, 1, 1, alpha);
      if (coin) {
        const Color gold = Hex(0xf5c542), rim = Hex(0xc98f1a), shine = Hex(0xfff0a8);
        px = d > r * 0.82f ? rim : gold;
        if (d < r * 0.6f && std::abs(dx) < r * 0.12f) px = rim;           // the coin's mark
        // Upper left, since y grows upwards.
        if (dx < 0 && dy > 0 && d > r * 0.65f && d < r * 0.75f) px = shine;  // highlight arc
        px.a = alpha;
      }
      t.SetPixel(x, y, px);
    }
  // With wrapping, filtering at the border would mix in texels from the opposite side.
  t.repeat = false;
}

struct Painter {
  int variants = kTextureVariants;
  int size = kSize;
  TexturePainter paint = nullptr;
};

// A static inside the function is built at the first call, so kinds can be registered even while
// other globals are still being initialised.
std::map<std::string, Painter>& Painters() {
  static std::map<std::string, Painter> painters = {
      {"tiles", {kTextureVariants, kSize, &Tiles}},
      {"wood", {kTextureVariants, kSize, &Wood}},
      {"carpet", {kTextureVariants, kSize, [](Texture& t, int v) { Fibres(t, v, true); }}},
      {"plush", {kTextureVariants, kSize, [](Texture& t, int v) { Fibres(t, v, false); }}},
      {"wallpaper", {kTextureVariants, kSize, &Wallpaper}},
      {"grass", {kTextureVariants, kSize, &Grass}},
      {"leaves", {kTextureVariants, kSize, &Leaves}},
      {"books", {kTextureVariants, kSize, &Books}},
      {"brick", {kTextureVariants, kSize, &Brick}},
      {"coin", {1, kSize, [](Texture& t, int) { Circle(t, true); }}},
      {"circle", {1, kSize, [](Texture& t, int) { Circle(t, false); }}},
      {"hand", {1, kSize, [](Texture& t, int) { PaintIcon(t, "hand", t.width()); }}},
      {"gear", {1, kSize, [](Texture& t, int) { PaintIcon(t, "gear", t.width()); }}},
  };
  return painters;
}

}  // namespace

void RegisterGeneratedTexture(const std::string& kind, int variants, int size, TexturePainter paint) {
  // Built-in names can be replaced in the same way. The painter will see variants from 0 to
  // variants - 1.
  Painters()[kind] = Painter{variants, size, paint};
}

int GeneratedTextureVariants(const std::string& kind) {
  const auto found = Painters().find(kind);
  // An entry with a null painter counts as unknown, in step with GenerateTexture.
  return found == Painters().end() || !found->second.paint ? 0 : found->second.variants;
}

std::vector<std::string> GeneratedTextureKinds() {
  std::vector<std::string> kinds;
  // The map iterates in key order, which is what sorts the names.
  for (const auto& [kind, painter] : Painters()) kinds.push_back(kind);
  return kinds;
}

std::unique_ptr<Texture> GenerateTexture(const std::string& kind, int variant) {
  const auto found = Painters().find(kind);
  if (found == Painters().end() || !found->second.paint) return nullptr;
  const Painter painter = found->second;
  if (variant < 0 || variant >= painter.variants) return nullptr;
  auto t = std::make_unique<Texture>();
  // The function pointer and variant are captured by value, so registering the kind again does not
  // affect textures already made.
  t->SetPainter(painter.size, painter.size, [paint = painter.paint, variant](Texture& tex) { paint(tex, variant); });
  return t;
}

}  // namespace engine
