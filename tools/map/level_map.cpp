/*
 * Paints a level and the solver's run through it as one picture, with a title above and a legend
 * at the right. View turns level metres into pixels, and everything on the map goes through it.
 * The order of drawing is the order of layers: floor and cones first, then walls and furniture,
 * routes and figures, the solver's way, and last the start, object and finish. The map is drawn
 * under a clip, which is lifted before the title and legend.
 */
#include "tools/map/level_map.hpp"

#include <fmt/format.h>

#include <cmath>

namespace map {

namespace {

using engine::Vector2;

// The fourth number is opacity. The floor tints are translucent, so overlapping ones stay
// readable; walls, furniture and markers cover what lies below.
const Rgba kBackground{246, 242, 234, 255}, kOutside{214, 210, 204, 255}, kBlocked{168, 164, 160, 110},
    kSwept{250, 196, 60, 90}, kConeStart{230, 70, 50, 120}, kWall{70, 70, 78, 255}, kFurniture{150, 110, 75, 255},
    kRoute{40, 110, 200, 255}, kPost{40, 110, 200, 255}, kRunner{140, 60, 170, 255}, kTable{0, 130, 140, 255},
    kObject{240, 170, 0, 255}, kFinish{30, 160, 70, 255}, kStart{235, 100, 160, 255}, kWay{25, 35, 90, 220},
    kSeen{220, 20, 20, 255}, kHide{0, 170, 200, 255}, kInk{30, 30, 36, 255}, kConeEdge{130, 125, 20, 230};

// In pixels. kTitle is the strip above the map; kPad is the margin left of it, below it, and
// between it and the legend.
constexpr float kLegendWidth = 300, kPad = 24, kTitle = 64;

// The frame in level metres, with z held in y. Pixel rows grow downwards while z grows upwards on
// the map, so Py counts from max.y: that edge lands at kTitle, and a point one metre lower in z
// lands kPixelsPerMetre further down.
struct View {
  Vector2 min{0}, max{0};
  float Px(float x) const { return kPad + (x - min.x) * kPixelsPerMetre; }
  float Py(float z) const { return kTitle + (max.y - z) * kPixelsPerMetre; }
  Vector2 P(Vector2 p) const { return {Px(p.x), Py(p.y)}; }
};

// How far along from `from` to `to` (0..1) the segment first meets a wall's outline: a cone
// sees no further than that.
float ToFirstWall(Vector2 from, Vector2 to, const std::vector<solver::Footprint>& obstacles) {
  const Vector2 d = to - from;
  // 1 means nothing is in the way, and the caller then draws the full length.
  float nearest = 1;
  for (const solver::Footprint& f : obstacles) {
    // Furniture does not shorten a cone's edge here; only walls do.
    if (f.furniture) continue;
    for (int i = 0; i < 4; ++i) {
      const Vector2 a = f.corner[i], e = f.corner[(i + 1) % 4] - a;
      const float denom = d.x * e.y - d.y * e.x;
      if (std::abs(denom) < 1e-9f) continue;  // parallel
      const Vector2 w = a - from;
      // `t` is the place along the ray and `u` the place along the wall's side. From (0, 0) to
      // (10, 0) against a side from (4, -1) to (4, 1), denom is 20, t = 8 / 20 = 0.4 and u = 10 /
      // 20 = 0.5: a hit four metres out.
      const float t = (w.x * e.y - w.y * e.x) / denom, u = (w.x * d.y - w.y * d.x) / denom;
      if (t >= 0 && t < nearest && u >= 0 && u <= 1) nearest = t;
    }
  }
  return nearest;
}

// (x, y) is the top left of the entry. `shape` is 0 for a filled box, 1 a dot, 2 a line, 3 a ring
// and 4 the outline of a square, matching how the map draws the thing where it can; another value
// would leave the label alone.
void Legend(Canvas& c, float x, float y, const Rgba& colour, const std::string& label, int shape) {
  const Vector2 at{x + 10, y + 9};
  switch (shape) {
    case 0: c.FillRect(x, y, x + 20, y + 18, colour); break;
    case 1: c.FillCircle(at, 7, colour); break;
    case 2: c.Line({x, y + 9}, {x + 20, y + 9}, 3, colour); break;
    case 3: c.Ring(at, 7, 3, colour); break;
    case 4:
      for (float d : {-8.0f, 8.0f}) {
        c.Line(at + Vector2(-8, d), at + Vector2(8, d), 3, colour);
        c.Line(at + Vector2(d, -8), at + Vector2(d, 8), 3, colour);
      }
      break;
  }
  c.Text(x + 30, y, label, 16, kInk);
}

}  // namespace

Canvas DrawLevelMap(const solver::LevelPicture& pic, const solver::SolveResult& solve, const std::string& caption) {
  View v;
  // One metre is added on each side, so a band of the outside colour frames the navigation area.
  v.min = pic.navMin - Vector2(1.0f);
  v.max = pic.navMin + pic.navSize() + Vector2(1.0f);
  const float mapW = (v.max.x - v.min.x) * kPixelsPerMetre, mapH = (v.max.y - v.min.y) * kPixelsPerMetre;
  Canvas c(static_cast<int>(kPad * 2 + mapW + kLegendWidth), static_cast<int>(kTitle + mapH + kPad), Rgba{255, 255, 255, 255});
  // The top left corner pairs min.x with max.y because Py turns z over. The cell rectangles below
  // do the same.
  c.FillRect(v.Px(v.min.x), v.Py(v.max.y), v.Px(v.max.x), v.Py(v.min.y), kOutside);
  // Cones reach past the walls: the map keeps to its frame.
  c.Clip(static_cast<int>(v.Px(v.min.x)), static_cast<int>(v.Py(v.max.y)), static_cast<int>(v.Px(v.max.x)),
         static_cast<int>(v.Py(v.min.y)));
  c.FillRect(v.Px(pic.navMin.x), v.Py(pic.navMin.y + pic.navSize().y), v.Px(pic.navMin.x + pic.navSize().x),
             v.Py(pic.navMin.y), kBackground);

  // The floor every cone sweeps at some time, then the cones where they stand at the start.
  const solver::PlanGrid& g = pic.grid;
  const float half = g.cell / 2;
  // One flag per planning cell, set if the cell is seen in at least one tick. Each tick must hold
  // g.size() entries.
  std::vector<std::uint8_t> swept(static_cast<std::size_t>(g.size()), 0);
  for (const auto& tick : pic.seen)
    for (int i = 0; i < g.size(); ++i) swept[i] |= tick[i];
  for (int i = 0; i < g.size(); ++i) {
    const Vector2 p = g.Center(i);
    if (swept[i]) c.FillRect(v.Px(p.x - half), v.Py(p.y + half), v.Px(p.x + half), v.Py(p.y - half), kSwept);
    // The first tick is part of `swept` too, so these cells carry both tints.
    if (!pic.seen.empty() && pic.seen[0][i])
      c.FillRect(v.Px(p.x - half), v.Py(p.y + half), v.Px(p.x + half), v.Py(p.y - half), kConeStart);
  }
  // The navigation grid has its own cell size and is stored row by row in z. Its cells are placed
  // from their lower corner, unlike the planning cells above, which are placed around their
  // centre.
  for (int z = 0; z < pic.navH; ++z)
    for (int x = 0; x < pic.navW; ++x)
      if (pic.navBlocked[z * pic.navW + x]) {
        const float x0 = pic.navMin.x + static_cast<float>(x) * pic.navCell, z0 = pic.navMin.y + static_cast<float>(z) * pic.navCell;
        c.FillRect(v.Px(x0), v.Py(z0 + pic.navCell), v.Px(x0 + pic.navCell), v.Py(z0), kBlocked);
      }
  for (const solver::Footprint& f : pic.obstacles) {
    std::vector<Vector2> poly;
    // Corners must follow the outline in order, since both the fill and ToFirstWall join each one
    // to the next.
    for (const Vector2& p : f.corner) poly.push_back(v.P(p));
    c.FillPolygon(poly, f.furniture ? kFurniture : kWall);
  }
  if (!pic.cones.empty())
    for (const solver::Cone& cone : pic.cones[0]) {
      const Vector2 eye = v.P(cone.eye);
      for (float side : {-0.5f, 0.5f}) {
        // Yaw 0 looks along +z and 90 along +x, hence sine for x and cosine for z. A cone with yaw
        // 90 and angle 60 has its edges at 60 and 120 degrees.
        const float a = glm::radians(cone.yaw + side * cone.angle);
        const Vector2 reach = cone.eye + Vector2(std::sin(a), std::cos(a)) * cone.radius;
        // Shortens the edge to the share that ToFirstWall returns: a radius of 10 with 0.4 is
        // drawn 4 metres long.
        const Vector2 edge = cone.eye + (reach - cone.eye) * ToFirstWall(cone.eye, reach, pic.obstacles);
        c.Line(eye, v.P(edge), 2, kConeEdge);
      }
    }

  for (const auto& route : pic.routes) {
    for (std::size_t i = 0; i < route.size(); ++i) {
      // The modulo joins the last point back to the first, as a patrol is a loop. A route of a
      // single point gives a line of no length, which Canvas::Line draws as a dot.
      c.Line(v.P(route[i]), v.P(route[(i + 1) % route.size()]), 3, kRoute);
      c.FillCircle(v.P(route[i]), 6, kRoute);
    }
  }
  for (const Vector2& p : pic.posts) c.Ring(v.P(p), 10, 4, kPost);
  for (const Vector2& p : pic.runners) c.FillCircle(v.P(p), 10, kRunner);
  for (const Vector2& p : pic.tables) {
    const Vector2 q = v.P(p);
    for (float d : {-12.0f, 12.0f}) {
      c.Line(q + Vector2(-12, d), q + Vector2(12, d), 4, kTable);
      c.Line(q + Vector2(d, -12), q + Vector2(d, 12), 4, kTable);
    }
  }

  // The solver's way as the winning run went, with where it was seen and where it hid.
  if (solve.solved) {
    const auto& trace = solve.log.trace;
    for (std::size_t i = 1; i < trace.size(); ++i) c.Line(v.P(trace[i - 1].at), v.P(trace[i].at), 3, kWay);
    // Rings only the step where a stay in hiding begins: with hidden steps 1, 2 and 4, the rings
    // are at 1 and 4.
    for (std::size_t i = 0; i < trace.size(); ++i)
      if (trace[i].hidden && (i == 0 || !trace[i - 1].hidden)) c.Ring(v.P(trace[i].at), 9, 3, kHide);
    for (const Vector2& p : solve.log.seenAt) {
      const Vector2 q = v.P(p);
      c.Line(q - Vector2(8), q + Vector2(8), 4, kSeen);
      c.Line(q + Vector2(-8, 8), q + Vector2(8, -8), 4, kSeen);
    }
  }
  // Drawn after the way, so the path's ends do not cover the start, the object or the finish.
  c.FillCircle(v.P(pic.babyStart), 9, kStart);
  const Vector2 o = v.P(pic.object);
  c.FillPolygon({o + Vector2(0, -13), o + Vector2(13, 0), o + Vector2(0, 13), o + Vector2(-13, 0)}, kObject);
  const Vector2 f = v.P(pic.finish);
  c.FillRect(f.x - 11, f.y - 11, f.x + 11, f.y + 11, kFinish);

  // The title and legend lie outside the map's frame and would be dropped under the clip.
  c.ClearClip();
  c.Text(kPad, 10, fmt::format("Level {}", pic.level), 28, kInk);
  c.Text(kPad + 130, 18, caption, 16, kInk);
  float x = kPad * 2 + mapW, y = kTitle;
  // Built on each call because some labels depend on the level and on whether it was solved. The
  // blocked colour is given here at full opacity, as kBlocked would look paler on the white page.
  const struct {
    Rgba colour;
    const char* label;
    int shape;
  } items[] = {
      {kWall, "wall", 0},
      {kFurniture, "furniture", 0},
      {Rgba{168, 164, 160, 255}, "blocked for walking", 0},
      {kConeStart, "cones at the start", 0},
      {kSwept, "floor a cone sweeps", 0},
      {kConeEdge, "cone's edges, to the first wall", 2},
      {kRoute, "patrol route", 2},
      {kPost, "post", 3},
      {kRunner, "runner (chases at the steal)", 1},
      {kTable, "table (trips a runner)", 4},
      {kStart, "baby's start", 1},
      {kObject, pic.chain ? "object to carry" : "object to steal", 1},
      {kFinish, pic.chain ? "where it goes" : "finish", 0},
      {kWay, solve.solved ? "solver's way" : "no way found", 2},
      {kSeen, "seen", 2},
      {kHide, "hides", 3},
  };
  for (const auto& item : items) {
    Legend(c, x, y, item.colour, item.label, item.shape);
    y += 26;
  }
  return c;
}

}  // namespace map
