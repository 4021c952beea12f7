#include "engine/ui/ui_system.hpp"

#include "engine/core/insertion_sort.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/input/haptics.hpp"
#include "engine/input/touch.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  // Indicators and canvases enabled during play join lists with room kept for them.
  canvases_.reserve(32);
  sorted_.reserve(32);
  free_.reserve(32);
  overlay_ = engine_.GetService<Renderer>().AddOverlay(100, [this](Vector2 screen) { Draw(screen); });
  // A finger that lands on a button is the button's: the touch facility keeps it from the
  // game's handlers (no start of the attempt, no joystick). The keyboard's stand-in finger
  // steers and presses nothing.
  auto& touch = engine_.GetService<Touch>();
  touch.SetClaim([this](Vector2 position) { return ButtonAt(position) != nullptr; });
  auto onFinger = [this](const FingerEvent& e) { OnFinger(e.id, e.position, static_cast<int>(e.phase)); };
  fingerDown_ = touch.claimedDown().Subscribe(onFinger);
  fingerUp_ = touch.claimedUp().Subscribe(onFinger);
}

UiSystem::~UiSystem() {
  if (auto* touch = engine_.FindService<Touch>()) touch->SetClaim({});
  fingerDown_.Dispose();
  fingerUp_.Dispose();
  if (auto* r = engine_.FindService<Renderer>()) r->RemoveOverlay(overlay_);
}

UiRect SafeArea(Vector2 screen, const ScreenInsets& insets) {
  // An inset past the middle (a bad report) leaves at least a pixel.
  const float left = std::clamp(insets.left, 0.0f, screen.x * 0.5f), right = std::clamp(insets.right, 0.0f, screen.x * 0.5f);
  const float bottom = std::clamp(insets.bottom, 0.0f, screen.y * 0.5f), top = std::clamp(insets.top, 0.0f, screen.y * 0.5f);
  return {{left, bottom}, {std::max(left + 1, screen.x - right), std::max(bottom + 1, screen.y - top)}};
}

namespace {
Color PulseTint(HapticKind kind) {
  switch (kind) {
    case HapticKind::Success: return {0.45f, 1.0f, 0.5f, 1.0f};
    case HapticKind::Failure: return {1.0f, 0.3f, 0.25f, 1.0f};
    case HapticKind::Warning: return {1.0f, 0.7f, 0.15f, 1.0f};
    default: return {1.0f, 0.9f, 0.6f, 1.0f};
  }
}

void Walk(GameObject& go, const UiRect& parent, const UiRect& screen, float scale,
          const std::function<void(GameObject&, const UiRect&, float)>& visit) {
  if (!go.activeSelf() || go.pendingDestroy()) return;
  const RectTransform* rt = go.GetComponent<RectTransform>();
  const UiRect rect = rt ? rt->Compute(parent, scale) : parent;
  // A backdrop covers the whole screen; what sits on it stays in the safe area.
  visit(go, rt && rt->fullScreen ? rt->Compute(screen, scale) : rect, scale);
  for (Transform* child : go.transform().children()) Walk(child->gameObject(), rect, screen, scale, visit);
}
}  // namespace

void UiSystem::Layout(Vector2 screen, const std::function<void(GameObject&, const UiRect&, float)>& visit) {
  sorted_ = canvases_;
  InsertionSort(sorted_, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // The canvases cover the safe area; their scale is the reference frame's, fitted inside
  // it, so a layout made for 9:16 always fits and a taller or wider screen adds room.
  const UiRect whole{{0, 0}, screen};
  const UiRect safe = SafeArea(screen, engine_.GetService<RenderWorld>().safeInsets());
  for (Canvas* c : sorted_) {
    if (!c->gameObject().activeInHierarchy()) continue;
    const Vector2 reference = c->referenceResolution;
    const PixelRect frame = FitAspect(safe.size(), reference.y > 0 ? reference.x / reference.y : 0.0f);
    Walk(c->gameObject(), safe, whole, c->ScaleFor({frame.width, frame.height}), visit);
  }
}

bool UiSystem::RectOf(const GameObject& target, UiRect& out) {
  bool found = false;
  Layout(engine_.GetService<RenderWorld>().screenSize(), [&](GameObject& go, const UiRect& r, float) {
    if (&go == &target) {
      out = r;
      found = true;
    }
  });
  return found;
}

Button* UiSystem::ButtonAt(Vector2 screen) {
  Button* hit = nullptr;
  Layout(engine_.GetService<RenderWorld>().screenSize(), [&](GameObject& go, const UiRect& r, float) {
    if (!r.Contains(screen)) return;
    for (Button* b : go.GetComponents<Button>())
      if (b->enabled() && b->interactable) hit = b;
  });
  return hit;
}

void UiSystem::OnFinger(int id, Vector2 position, int phase) {
  if (phase == FingerEvent::Down) {
    if (pressed_) return;  // one press at a time; other fingers steer the joystick
    if (Button* b = ButtonAt(position)) {
      pressed_ = b;
      pressedFinger_ = id;
    }
    return;
  }
  if (phase == FingerEvent::Up && id == pressedFinger_) {
    Button* b = pressed_.get();
    pressed_.reset();
    pressedFinger_ = -1;
    if (b && ButtonAt(position) == b) b->Click();
  }
}

void UiSystem::Draw(Vector2 screen) {
  batch_.Begin(screen);
  Layout(screen, [&](GameObject& go, const UiRect& r, float scale) {
    for (const auto& c : go.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Draw(batch_, r, scale);
  });
  if (!free_.empty()) {
    const float scale = Canvas::DefaultScaleFor(screen);
    for (Graphic* g : free_)
      if (g->isActiveAndEnabled()) g->Draw(batch_, UiRect{{0, 0}, screen}, scale);
  }
  // Where there is no vibration, a haptic request flashes the screen's edges, in the
  // pattern of its kind and a colour that tells success, failure and warning apart.
  if (Engine::Get().FindService<PlatformService>()) {
    float pulse = 0;
    Color tint(1.0f, 0.9f, 0.6f, 1.0f);
    if (auto* haptics = engine_.FindService<Haptics>())
      if (const auto* shown = haptics->backendAs<PulseHaptics>()) {
        const float s = shown->StrengthAt(engine_.time().unscaledTime());
        if (s > pulse) {
          pulse = s;
          tint = PulseTint(shown->lastKind());
        }
      }
    if (pulse > 0) {
      const float t = 12.0f + 30.0f * pulse;
      const Color c(tint.r, tint.g, tint.b, 0.6f * pulse);
      batch_.Quad({{0, 0}, {t, screen.y}}, c);
      batch_.Quad({{screen.x - t, 0}, screen}, c);
      batch_.Quad({{t, 0}, {screen.x - t, t}}, c);
      batch_.Quad({{t, screen.y - t}, {screen.x - t, screen.y}}, c);
    }
  }
  batch_.Flush(engine_.GetService<Renderer>());
}

}  // namespace engine
