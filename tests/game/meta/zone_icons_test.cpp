// The win screen's zone pictures: each zone has its own picture on a round badge, and a
// flat grey silhouette of the same shapes until the zone is unlocked.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/render/texture.hpp"
#include "game/meta/zone_icons.hpp"
#include "tests/support/test_engine.hpp"

namespace {

using GameAssets::Scripts::UI::kZoneCount;
using GameAssets::Scripts::UI::ZoneIconRef;

engine::Texture& Resolve(int zone, bool silhouette) {
  return *engine::ResolveTexture(engine::Engine::Get().assets(), ZoneIconRef(zone, silhouette));
}

float Spread(const engine::Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// Texels of the badge that the zone's shapes cover, found as those the silhouette darkens.
int ShapeTexels(engine::Texture& shadow) {
  int n = 0;
  for (int y = 0; y < shadow.height(); ++y)
    for (int x = 0; x < shadow.width(); ++x)
      if (shadow.GetPixel(x, y).a > 0.99f && shadow.GetPixel(x, y).r < 0.3f) ++n;
  return n;
}

TEST(ZoneIcons, EachZoneHasItsOwnPictureAndASilhouetteOfIt) {
  engine::TestEngine t;
  for (int zone = 0; zone < kZoneCount; ++zone) {
    SCOPED_TRACE(zone);
    engine::Texture& icon = Resolve(zone, false);
    engine::Texture& shadow = Resolve(zone, true);
    const int w = icon.width();
    EXPECT_LT(icon.GetPixel(0, 0).a, 0.05f) << "corners outside the badge are clear";
    EXPECT_GT(icon.GetPixel(w / 2, w / 2).a, 0.99f);
    EXPECT_NE(icon.pixels(), shadow.pixels());

    // The silhouette is grey throughout; the picture has colour where the shapes are.
    bool colourful = false;
    const int shapes = ShapeTexels(shadow);
    EXPECT_GT(shapes, w * w / 10) << "a shape that reads at a glance";
    for (int y = 0; y < w; ++y)
      for (int x = 0; x < w; ++x) {
        const engine::Color s = shadow.GetPixel(x, y), c = icon.GetPixel(x, y);
        EXPECT_NEAR(s.a, c.a, 1e-3f) << "same outline at " << x << "," << y;
        if (Spread(s) > 0.13f) ADD_FAILURE() << "colour in the silhouette at " << x << "," << y;
        if (s.a > 0.99f && s.r < 0.3f && Spread(c) > 0.3f) colourful = true;
      }
    EXPECT_TRUE(colourful);
    for (int other = 0; other < zone; ++other) {
      EXPECT_NE(icon.pixels(), Resolve(other, false).pixels()) << "zone " << other;
      EXPECT_NE(shadow.pixels(), Resolve(other, true).pixels()) << "zone " << other;
    }
  }
}

TEST(ZoneIcons, AZoneBeyondTheLastIsAContentError) {
  engine::TestEngine t;
  EXPECT_THROW(engine::ResolveTexture(t->assets(), fmt::format("generated/zoneicon/{}", kZoneCount)), engine::ContentError);
  EXPECT_THROW(engine::ResolveTexture(t->assets(), "generated/zonesilhouette/-1"), engine::ContentError);
}

}  // namespace
