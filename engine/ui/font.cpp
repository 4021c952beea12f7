/*
 * Bakes a range of characters into one texture, then measures and places text with the stored
 * glyph boxes. Glyphs() holds the layout and hands each character's quad to a visitor; Draw() and
 * InkRect() are two such visitors, so what is drawn and what is measured as ink agree. Screen y
 * grows upwards here, while the baked metrics grow downwards, hence the sign changes.
 */
#include "engine/ui/font.hpp"

#include <fmt/format.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace engine {

Font::Font(const std::filesystem::path& ttf) : atlas_(kAtlas, kAtlas) {
  std::ifstream in(ttf, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("font {}: cannot open (install fonts-dejavu-core)", ttf.string()));
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(kAtlas) * kAtlas);
  stbtt_bakedchar baked[kCount];
  // stb_truetype returns a positive row when all the characters fitted, and zero or a negative
  // number when some did not.
  if (stbtt_BakeFontBitmap(data.data(), 0, kBakeSize, bitmap.data(), kAtlas, kAtlas, kFirst, kCount, baked) <= 0)
    throw std::runtime_error(fmt::format("font {}: glyphs do not fit a {} px atlas at {} px", ttf.string(), kAtlas, kBakeSize));
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, data.data(), 0)) {
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    // desc is negative below the baseline, so asc - desc is the full height: 800 and -200 give
    // 0.8. If the font info cannot be read, the default ascent stays.
    ascent_ = static_cast<float>(asc) / static_cast<float>(asc - desc);
  }
  // The bitmap's rows go top to bottom; our textures go bottom to top.
  auto& px = atlas_.pixels();
  for (int y = 0; y < kAtlas; ++y)
    for (int x = 0; x < kAtlas; ++x) {
      // Row 0 of the bitmap lands in row kAtlas - 1 = 511, four bytes per pixel.
      std::uint8_t* p = &px[(static_cast<std::size_t>(kAtlas - 1 - y) * kAtlas + static_cast<std::size_t>(x)) * 4];
      // White colour with the coverage in alpha lets the quad's colour tint the glyph.
      p[0] = p[1] = p[2] = 255;
      p[3] = bitmap[static_cast<std::size_t>(y) * kAtlas + static_cast<std::size_t>(x)];
    }
  atlas_.smooth = true;
  atlas_.repeat = false;
  atlas_.MarkChanged();
  for (int i = 0; i < kCount; ++i)
    glyphs_[static_cast<std::size_t>(i)] = Glyph{static_cast<float>(baked[i].x0), static_cast<float>(baked[i].y0),
                                                 static_cast<float>(baked[i].x1), static_cast<float>(baked[i].y1),
                                                 baked[i].xoff, baked[i].yoff, baked[i].xadvance};
}

Font& Font::Default() {
  // Built on the first call. If the constructor throws, the static stays unbuilt, so the next call
  // tries again and can throw again.
  static Font font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return font;
}

// Returns the widest line: the running width is banked at each '\n' and once more at the end.
float Font::Measure(std::string_view text, float size) const {
  float w = 0, best = 0;
  for (unsigned char ch : text) {
    if (ch == '\n') {
      best = std::max(best, w);
      w = 0;
      continue;
    }
    // Works on bytes, not characters: a two-byte UTF-8 letter counts as two question marks.
    // Glyphs() makes the same swap, so the widths match what is laid out.
    if (ch < kFirst || ch >= kFirst + kCount) ch = '?';
    w += glyphs_[ch - kFirst].advance * size / kBakeSize;
  }
  return std::max(best, w);
}

namespace {
// Two rings of eight stamps: at the full width and at half of it, so no gap opens between
// the diagonal and straight stamps of a wide outline.
constexpr float kStampX[8] = {1, 0.7071f, 0, -0.7071f, -1, -0.7071f, 0, 0.7071f};
constexpr float kStampY[8] = {0, 0.7071f, 1, 0.7071f, 0, -0.7071f, -1, -0.7071f};
}  // namespace

template <class Visit>
void Font::Glyphs(const std::string& text, float size, const UiRect& rect, TextAnchor anchor, Visit&& visit) const {
  const float scale = size / kBakeSize, lineHeight = size * 1.2f;
  int lines = 1;
  for (char ch : text) lines += ch == '\n';
  const int a = static_cast<int>(anchor);
  // Relies on the enum's order, three columns to a row: MiddleRight is 5, so column 2 and row 1.
  const int col = a % 3, row = a / 3;  // row 0 upper, 1 middle, 2 lower
  const float block = lineHeight * static_cast<float>(lines);
  // The top of the whole block of lines. At size 50 a line is 60 px, so two middle lines start 60
  // px above the centre.
  float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + block * 0.5f : rect.min.y + block;
  std::size_t start = 0;
  // With <=, empty text and a trailing '\n' still yield a last, empty line; start then becomes
  // size + 1 and ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    // Each line is measured alone, so centred and right-aligned lines line up separately.
    const float w = Measure(line, size);
    float x = col == 0 ? rect.min.x : col == 1 ? rect.center().x - w * 0.5f : rect.max.x - w;
    // Baseline sits an ascent below the line's top, centred in the extra line spacing.
    const float baseline = top - (lineHeight - size) * 0.5f - size * ascent_;
    for (unsigned char ch : line) {
      if (ch < kFirst || ch >= kFirst + kCount) ch = '?';
      const Glyph& g = glyphs_[ch - kFirst];
      const float gx = x + g.xoff * scale, gw = (g.x1 - g.x0) * scale, gh = (g.y1 - g.y0) * scale;
      const float gyTop = baseline - g.yoff * scale;  // yoff is down from the baseline
      visit(g, UiRect{{gx, gyTop - gh}, {gx + gw, gyTop}});
      x += g.advance * scale;
    }
    top -= lineHeight;
    start = end + 1;
  }
}

void Font::Draw(UiBatch& batch, const std::string& text, float size, const UiRect& rect, TextAnchor anchor, const Color& c,
                float outlineWidth, const Color& outline) {
  const float inv = 1.0f / kAtlas;
  // Atlas rows were flipped on upload: v grows upwards.
  auto stamp = [&](const Glyph& g, const UiRect& q, Vector2 offset, const Color& colour) {
    // The flip swaps the edges: the glyph's lower edge y1 becomes the smaller v.
    batch.Quad({q.min + offset, q.max + offset}, colour, &atlas_, {g.x0 * inv, 1.0f - g.y1 * inv}, {g.x1 * inv, 1.0f - g.y0 * inv});
  };
  // The whole outline goes down before any fill, so a letter's outline cannot cover the face of
  // its neighbour. Each visible glyph costs 16 extra quads.
  if (outlineWidth > 0 && outline.a > 0)
    Glyphs(text, size, rect, anchor, [&](const Glyph& g, const UiRect& q) {
      if (q.size().x <= 0) return;  // a space
      for (const float ring : {outlineWidth, outlineWidth * 0.5f})
        for (int i = 0; i < 8; ++i) stamp(g, q, Vector2(kStampX[i], kStampY[i]) * ring, outline);
    });
  Glyphs(text, size, rect, anchor, [&](const Glyph& g, const UiRect& q) { stamp(g, q, Vector2(0.0f), c); });
}

UiRect Font::InkRect(const std::string& text, float size, const UiRect& rect, TextAnchor anchor) const {
  bool any = false;
  // Text without ink returns this empty rect at the centre; the first real quad replaces it, so
  // the centre does not stretch the result.
  UiRect ink{rect.center(), rect.center()};
  Glyphs(text, size, rect, anchor, [&](const Glyph&, const UiRect& q) {
    if (q.size().x <= 0) return;
    ink = any ? UiRect{glm::min(ink.min, q.min), glm::max(ink.max, q.max)} : q;
    any = true;
  });
  return ink;
}

}  // namespace engine
