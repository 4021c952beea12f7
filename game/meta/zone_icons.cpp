#include "game/meta/zone_icons.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/texture.hpp"
#include "engine/render/texture_gen.hpp"

namespace GameAssets::Scripts::UI {

namespace {

constexpr int kIconSize = 128;

// Shapes are signed distances in texels (negative inside), so edges come out smooth.
float Box(float x, float y, float cx, float cy, float hw, float hh, float r = 0) {
  const float dx = std::abs(x - cx) - hw + r, dy = std::abs(y - cy) - hh + r;
  const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - r;
}
float Disc(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

engine::Color Rgb(unsigned rgb) {
  return engine::Color(static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
                       static_cast<float>(rgb & 255) / 255.0f, 1.0f);
}

// One picture: layers painted back to front, each a shape and its colour.
struct Ink {
  engine::Color color;
  float coverage;
};

// The zone's object, in picture coordinates with y growing downwards from the top.
// Returns the layers at one texel; `shapeOnly` merges them into one coverage.
void Layers(int zone, float x, float y, Ink* out, int& count) {
  count = 0;
  auto add = [&](unsigned rgb, float d) { out[count++] = {Rgb(rgb), Cover(d)}; };
  switch (zone) {
    case 0:  // living rooms: a sofa
      add(0x4a6fb5, Box(x, y, 64, 58, 38, 18, 8));                 // back
      add(0x5c84cc, Box(x, y, 64, 80, 40, 12, 5));                 // seat
      add(0x4a6fb5, Box(x, y, 26, 76, 9, 18, 5));                  // arms
      add(0x4a6fb5, Box(x, y, 102, 76, 9, 18, 5));
      add(0xf3e2b8, Box(x, y, 50, 66, 9, 7, 3));                   // pillow
      add(0x6b4a33, std::min(Box(x, y, 34, 98, 3, 5), Box(x, y, 94, 98, 3, 5)));  // feet
      break;
    case 1:  // kitchen and dining room: a saucepan on the boil
      add(0xd24c3f, Box(x, y, 64, 78, 32, 22, 6));                 // pot
      add(0x8c2d25, Box(x, y, 64, 56, 38, 4, 2));                  // rim
      add(0x8c2d25, std::min(Box(x, y, 22, 68, 8, 4, 2), Box(x, y, 106, 68, 8, 4, 2)));  // handles
      add(0xf2f2f2, std::min(std::min(Disc(x, y, 50, 38, 7), Disc(x, y, 64, 30, 9)), Disc(x, y, 78, 38, 7)));  // steam
      add(0xf6d9a0, Box(x, y, 64, 82, 20, 3, 1));                  // highlight band
      break;
    case 2:  // bedrooms and nursery: a crib with a moon above
      add(0xf2d04a, std::max(Disc(x, y, 84, 26, 14), -Disc(x, y, 91, 22, 12)));  // moon
      add(0xe58fae, std::min(Box(x, y, 30, 78, 5, 30, 2), Box(x, y, 98, 78, 5, 30, 2)));  // ends
      add(0xf7f2ea, Box(x, y, 64, 60, 30, 3, 1));                  // top rail
      for (int i = 0; i < 6; ++i) add(0xf7f2ea, Box(x, y, 40 + 9.6f * static_cast<float>(i), 74, 2, 14, 1));  // bars
      add(0xf7f2ea, Box(x, y, 64, 92, 32, 5, 2));                  // base
      break;
    case 4:  // bathroom and laundry: a washing machine with bubbles
      add(0xf4f6f8, Box(x, y, 60, 72, 34, 38, 6));                 // body
      add(0x9aa3ad, Box(x, y, 60, 42, 30, 5, 2));                  // panel
      add(0x2f9ec4, Disc(x, y, 82, 42, 3));                        // dial
      add(0x9aa3ad, Disc(x, y, 60, 78, 20));                       // door
      add(0x5cc6e6, Disc(x, y, 60, 78, 14));                       // water behind the glass
      add(0xdff6ff, std::min(std::min(Disc(x, y, 102, 30, 8), Disc(x, y, 110, 50, 5)), Disc(x, y, 98, 14, 5)));  // bubbles
      break;
    case 5:  // playroom: three building blocks and a ball
      add(0xe2483d, Box(x, y, 40, 90, 18, 18, 3));                 // block below left
      add(0x3f7fd9, Box(x, y, 78, 90, 18, 18, 3));                 // block below right
      add(0xf2c230, Box(x, y, 59, 54, 18, 18, 3));                 // block on top
      add(0xffffff, std::min(Box(x, y, 40, 90, 7, 2), Box(x, y, 59, 54, 2, 8)));  // letters
      add(0x45b36b, Disc(x, y, 100, 40, 12));                      // ball
      break;
    case 6:  // garage and workshop: a hammer over a nut
      add(0x9aa3ad, std::max(Disc(x, y, 88, 88, 22), -Disc(x, y, 88, 88, 9)));  // nut
      add(0x8a5a35, Box(x, y, 50, 66, 7, 40, 3));                  // handle
      add(0x5b6470, Box(x, y, 50, 30, 26, 10, 3));                 // head
      add(0xe2483d, Box(x, y, 50, 96, 8, 10, 3));                  // grip
      break;
    case 7:  // porch at night: a lit lantern under the stars
      add(0x2b3566, Box(x, y, 64, 64, 60, 60, 30));                // night
      add(0xfff3b0, std::min(std::min(Disc(x, y, 28, 30, 4), Disc(x, y, 98, 22, 3)), Disc(x, y, 104, 56, 4)));  // stars
      add(0x23262e, Box(x, y, 64, 38, 22, 5, 2));                  // cap
      add(0xf6c445, Box(x, y, 64, 68, 17, 24, 3));                 // glass, lit
      add(0x23262e, Box(x, y, 64, 100, 24, 6, 2));                 // base
      break;
    case 3:  // garden and patio: a tree beside a flower
      add(0x7a5234, Box(x, y, 52, 90, 7, 22, 2));                  // trunk
      add(0x3f8a3a, std::min(std::min(Disc(x, y, 52, 48, 28), Disc(x, y, 32, 62, 17)), Disc(x, y, 72, 62, 17)));  // crown
      add(0x5aa84a, Disc(x, y, 44, 42, 10));                       // light on the crown
      add(0x4f8f3a, Box(x, y, 98, 96, 2, 16, 1));                  // stem
      add(0xf07aa8, std::min(std::min(Disc(x, y, 92, 76, 6), Disc(x, y, 104, 76, 6)), std::min(Disc(x, y, 98, 70, 6), Disc(x, y, 98, 82, 6))));
      add(0xf5c542, Disc(x, y, 98, 76, 4));                        // flower's heart
      add(0x6a9e45, Box(x, y, 64, 114, 52, 4, 3));                 // lawn
  }
}

// The badge behind the picture, tinted per zone.
const unsigned kBadge[kZoneCount] = {0xf3e6cf, 0xd6e8f5, 0xe6dcf3, 0xdcefd2, 0xcfeef0, 0xfbe3ec, 0xe3e6ea, 0xd9def5};

void Paint(engine::Texture& t, int zone, bool silhouette) {
  Ink inks[16];
  int count = 0;
  const engine::Color shadow = Rgb(0x3a3f4d), badgeShadow = Rgb(0x646b7d);
  for (int py = 0; py < kIconSize; ++py)
    for (int px = 0; px < kIconSize; ++px) {
      const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(kIconSize - 1 - py) + 0.5f;
      const float badge = Cover(Disc(x, y, 64, 64, 62));
      engine::Color c = silhouette ? badgeShadow : Rgb(kBadge[zone]);
      Layers(zone, x, y, inks, count);
      for (int i = 0; i < count; ++i) c = c + ((silhouette ? shadow : inks[i].color) - c) * inks[i].coverage;
      c.a = badge;
      t.SetPixel(px, py, c);
    }
  t.repeat = false;
}

const bool kRegistered = [] {
  engine::RegisterGeneratedTexture(kZoneIconKind, kZoneCount, kIconSize, [](engine::Texture& t, int v) { Paint(t, v, false); });
  engine::RegisterGeneratedTexture(kZoneSilhouetteKind, kZoneCount, kIconSize,
                                   [](engine::Texture& t, int v) { Paint(t, v, true); });
  return true;
}();

}  // namespace

std::string ZoneIconRef(int zone, bool silhouette) {
  (void)kRegistered;
  return fmt::format("generated/{}/{}", silhouette ? kZoneSilhouetteKind : kZoneIconKind, zone);
}

}  // namespace GameAssets::Scripts::UI
