/*
 * Draws by reducing every shape and glyph to single pixels that go through Blend, the one place
 * that applies the clip and mixes colours. Shapes may therefore reach past the canvas, and what is
 * drawn later lies over what was drawn before. A line is filled as a polygon, and text is
 * rasterised from a font loaded once per process. WritePng encodes the finished pixels.
 */
#include "tools/map/canvas.hpp"

#include <fmt/format.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "engine/core/file_write.hpp"
#include "engine/render/png.hpp"

namespace map {

namespace {

// A system without this file still gets its picture: Text then draws nothing and returns 0.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct FontData {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  bool ok = false;
};

// Loaded on first use and kept, a failure included. `info` points into `bytes`, so the two live
// together on the heap and the bytes must not change after stbtt_InitFont.
const FontData& Font() {
  static const std::unique_ptr<FontData> font = [] {
    auto f = std::make_unique<FontData>();
    std::ifstream in(kFontFile, std::ios::binary);
    f->bytes.assign(std::istreambuf_iterator<char>(in), {});
    f->ok = !f->bytes.empty() && stbtt_InitFont(&f->info, f->bytes.data(), 0);
    return f;
  }();
  return *font;
}

}  // namespace

Canvas::Canvas(int width, int height, Rgba fill)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width * height), fill), clip_{0, 0, width, height} {}

// The clip is the only bounds check before the pixel is indexed, so it must lie within the canvas.
// The pixel's own alpha is left as it was. Black with alpha 51 over white gives (0 * 51 + 255 *
// 204) / 255 = 204 in each channel.
void Canvas::Blend(int x, int y, Rgba c) {
  if (x < clip_.x0 || y < clip_.y0 || x >= clip_.x1 || y >= clip_.y1 || c.a == 0) return;
  Rgba& d = px_[static_cast<std::size_t>(y * w_ + x)];
  const int a = c.a;
  d.r = static_cast<std::uint8_t>((c.r * a + d.r * (255 - a)) / 255);
  d.g = static_cast<std::uint8_t>((c.g * a + d.g * (255 - a)) / 255);
  d.b = static_cast<std::uint8_t>((c.b * a + d.b * (255 - a)) / 255);
}

// Corners may come in either order. Edges round outwards, so a pixel touched in part is filled
// whole: x from 1.2 to 3.5 fills columns 1, 2 and 3.
void Canvas::FillRect(float x0, float y0, float x1, float y1, Rgba c) {
  const int ax = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))));
  const int bx = std::min(w_, static_cast<int>(std::ceil(std::max(x0, x1))));
  const int ay = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))));
  const int by = std::min(h_, static_cast<int>(std::ceil(std::max(y0, y1))));
  for (int y = ay; y < by; ++y)
    for (int x = ax; x < bx; ++x) Blend(x, y, c);
}

void Canvas::FillPolygon(const std::vector<engine::Vector2>& p, Rgba c) {
  if (p.size() < 3) return;
  float top = p[0].y, bottom = p[0].y;
  for (const auto& v : p) top = std::min(top, v.y), bottom = std::max(bottom, v.y);
  std::vector<float> xs;
  for (int y = std::max(0, static_cast<int>(top)); y <= std::min(h_ - 1, static_cast<int>(bottom)); ++y) {
    // Rows are sampled at the middle of the pixel. A square from (2, 2) to (6, 6) is crossed at x
    // = 2 and x = 6 in row 3, which fills columns 2 to 5.
    const float sy = static_cast<float>(y) + 0.5f;
    xs.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
      const engine::Vector2 a = p[i], b = p[(i + 1) % p.size()];
      // The one-sided comparison counts a corner shared by two edges once, which keeps the
      // crossings in pairs. It also skips level edges, whose b.y - a.y would be a division by
      // zero.
      if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = std::max(0, static_cast<int>(std::lround(xs[i]))); x < std::min(w_, static_cast<int>(std::lround(xs[i + 1]))); ++x)
        Blend(x, y, c);
  }
}

void Canvas::FillCircle(engine::Vector2 at, float radius, Rgba c) {
  for (int y = static_cast<int>(at.y - radius); y <= static_cast<int>(at.y + radius) + 1; ++y)
    for (int x = static_cast<int>(at.x - radius); x <= static_cast<int>(at.x + radius) + 1; ++x)
      if (glm::distance(engine::Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), at) <= radius) Blend(x, y, c);
}

void Canvas::Line(engine::Vector2 a, engine::Vector2 b, float width, Rgba c) {
  const engine::Vector2 d = b - a;
  const float len = glm::length(d);
  // Too short to have a direction, and dividing by `len` could fail: a dot as wide as the line
  // stands in.
  if (len < 1e-3f) return FillCircle(a, width / 2, c);
  // Half the width, at right angles to the line. From (0, 5) to (10, 5) with width 4 this is (0,
  // 2), so the polygon spans y from 3 to 7.
  const engine::Vector2 n = engine::Vector2(-d.y, d.x) / len * (width / 2);
  FillPolygon({a + n, b + n, b - n, a - n}, c);
}

void Canvas::Ring(engine::Vector2 at, float radius, float width, Rgba c) {
  for (int y = static_cast<int>(at.y - radius - width); y <= static_cast<int>(at.y + radius + width) + 1; ++y)
    for (int x = static_cast<int>(at.x - radius - width); x <= static_cast<int>(at.x + radius + width) + 1; ++x) {
      const float d = glm::distance(engine::Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), at);
      // The width is centred on the radius: radius 10 and width 4 colour distances 8 to 12.
      if (std::abs(d - radius) <= width / 2) Blend(x, y, c);
    }
}

float Canvas::Text(float x, float y, const std::string& text, float size, Rgba c) {
  const FontData& f = Font();
  if (!f.ok) return 0;
  const float scale = stbtt_ScaleForPixelHeight(&f.info, size);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
  // Glyph offsets count from the baseline, so the font's ascent is added to turn the caller's top
  // edge into one.
  const float baseline = y + static_cast<float>(ascent) * scale;
  float pen = x;
  // Each byte is looked up as a code point of its own, so a character of several UTF-8 bytes would
  // come out as several glyphs.
  for (unsigned char ch : text) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, ch, &advance, &bearing);
    int gw = 0, gh = 0, ox = 0, oy = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmap(&f.info, 0, scale, ch, &gw, &gh, &ox, &oy);
    for (int j = 0; j < gh; ++j)
      for (int i = 0; i < gw; ++i) {
        Rgba p = c;
        // The glyph's coverage scales the colour's alpha, which smooths the edges: alpha 220 at
        // coverage 128 gives 110.
        p.a = static_cast<std::uint8_t>(c.a * bitmap[j * gw + i] / 255);
        Blend(static_cast<int>(pen) + ox + i, static_cast<int>(baseline) + oy + j, p);
      }
    stbtt_FreeBitmap(bitmap, nullptr);
    pen += static_cast<float>(advance) * scale;
  }
  return pen - x;
}

void Canvas::WritePng(const std::filesystem::path& file) const {
  // The encoder reads the pixels as plain bytes, so Rgba must stay four bytes in the order r, g,
  // b, a.
  const std::string png = engine::EncodePng(reinterpret_cast<const std::uint8_t*>(px_.data()), w_, h_, false);
  if (png.empty()) throw std::runtime_error(fmt::format("{}: the PNG encoder failed", file.string()));
  if (std::string why = engine::WriteFileWhole(file, png); !why.empty()) throw std::runtime_error(why);
}

}  // namespace map
