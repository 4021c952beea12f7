/*
 * Shows profiler figures and a frame-time graph in a panel at the top left of the screen. The
 * constructor hooks Draw() into the renderer and F3 into the key events; both callbacks hold
 * `this`, so the destructor has to undo both. Draw() refreshes the text now and then but reads the
 * graph each time it runs.
 */
#include "engine/ui/profiler_overlay.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/events.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/font.hpp"

namespace engine {

namespace {
constexpr std::size_t kRows = 6;  // phases and component types shown
constexpr float kTextSize = 15;
constexpr float kGraphHeight = 70;
}  // namespace

ProfilerOverlay::ProfilerOverlay(Engine& engine) : engine_(engine) {
  overlay_ = engine_.GetService<Renderer>().AddOverlay(10000, [this](Vector2 screen) { Draw(screen); });
  keys_ = engine_.GetService<PlatformEvents>().keys().Subscribe([this](const KeyEvent& e) {
    if (e.down && e.key == keys::kF3) set_shown(!shown_);
  });
}

ProfilerOverlay::~ProfilerOverlay() {
  keys_.Dispose();
  // Looked up with FindService and checked, so a renderer that is not found is simply skipped.
  if (auto* r = engine_.FindService<Renderer>()) r->RemoveOverlay(overlay_);
}

void ProfilerOverlay::set_shown(bool shown) {
  shown_ = shown;
  // Showing the panel starts the profiler if none is active; hiding it leaves the profiler
  // running.
  if (shown_ && !Profiler::Active()) Profiler::Enable();
  // A negative time makes the next Draw() rebuild the text at once, without waiting out the half
  // second.
  lastText_ = -1;
}

void ProfilerOverlay::RebuildText() {
  const Profiler* p = Profiler::Active();
  if (!p) {
    text_ = "profiler off";
    return;
  }
  const Profiler::Summary s = p->Summarize();
  text_ = fmt::format("frame {:.1f} us mean, {:.1f} us p99 ({} frames)\n", s.frameMeanUs, s.frameP99Us,
                      s.steadyFrames);
  if (s.loadFrames > 0) text_ += fmt::format("scene arrival {:.2f} ms at most\n", s.loadMaxUs / 1000);
  // Takes the list by value, so sorting leaves the summary alone. The stable sort keeps equal
  // shares in their given order.
  auto rows = [this](std::vector<Profiler::Figure> figures) {
    std::stable_sort(figures.begin(), figures.end(),
                     [](const Profiler::Figure& a, const Profiler::Figure& b) { return a.share > b.share; });
    for (std::size_t i = 0; i < std::min(kRows, figures.size()); ++i) {
      const Profiler::Figure& f = figures[i];
      // Ends the list at the first row without measured time, even when fewer than kRows are
      // printed.
      if (f.meanUs <= 0) break;
      // Names are cut and padded to 22 characters to keep the number columns aligned.
      text_ += fmt::format("  {:<22} {:7.1f} {:7.1f} {:4.0f}%\n", f.name.substr(0, 22), f.meanUs, f.p99Us,
                           f.share * 100);
    }
  };
  text_ += "phase                mean us  p99 us share\n";
  rows(s.phases);
  text_ += "component type\n";
  rows(s.components);
}

void ProfilerOverlay::Draw(Vector2 screen) {
  if (!shown_) return;
  const double now = engine_.time().unscaledTime();
  // Unscaled time keeps the figures refreshing even when game time is slowed or stopped.
  if (lastText_ < 0 || now - lastText_ >= 0.5) {
    RebuildText();
    lastText_ = now;
  }
  Font& font = Font::Default();
  const float lineHeight = kTextSize * 1.2f;
  // The extra one counts text without a newline, such as "profiler off", as a line.
  const float lines = static_cast<float>(std::count(text_.begin(), text_.end(), '\n') + 1);
  const float width = std::min(screen.x - 16, 460.0f);
  const float top = screen.y - 8;
  const float textBottom = top - lines * lineHeight - 8;
  // Built from the top down: the text lines, a gap, then room for the graph and its margins, so
  // the panel grows downwards with the number of lines.
  const UiRect panel{{8, textBottom - kGraphHeight - 12}, {8 + width, top}};
  batch_.Begin(screen);
  batch_.Quad(panel, Color(0, 0, 0, 0.85f));
  font.Draw(batch_, text_, kTextSize, {{panel.min.x + 8, textBottom}, {panel.max.x - 8, top - 4}},
            TextAnchor::UpperLeft, Color(1, 1, 1, 1));
  // The graph: one bar per frame, scaled to the slowest frame shown.
  int count = 0;
  // Without an active profiler count stays 0, and the graph has no bars.
  if (const Profiler* p = Profiler::Active()) p->RecentFrames(graph_, count);
  const UiRect area{{panel.min.x + 8, panel.min.y + 6}, {panel.max.x - 8, panel.min.y + 6 + kGraphHeight}};
  // Starting at 1 keeps the division below away from zero and stops frames under 1 us from filling
  // the graph.
  float slowest = 1;
  for (int i = 0; i < count; ++i) slowest = std::max(slowest, graph_[static_cast<std::size_t>(i)]);
  const float barWidth = area.size().x / static_cast<float>(Profiler::kGraphFrames);
  for (int i = 0; i < count; ++i) {
    const float h = graph_[static_cast<std::size_t>(i)] / slowest * area.size().y;
    // Bars are packed to the right: with 10 frames recorded, the first takes the tenth slot from
    // the right edge and the slots before it stay empty.
    const float x = area.min.x + barWidth * static_cast<float>(Profiler::kGraphFrames - count + i);
    batch_.Quad({{x, area.min.y}, {x + std::max(barWidth - 0.5f, 0.5f), area.min.y + h}}, Color(0.4f, 0.9f, 0.5f, 0.9f));
  }
  font.Draw(batch_, fmt::format("{:.0f} us", slowest), kTextSize * 0.8f, area, TextAnchor::UpperRight,
            Color(1, 1, 0.6f, 1));
  batch_.Flush(engine_.GetService<Renderer>());
}

}  // namespace engine
