#include "engine/web/web_platform.hpp"

#include "engine/platform/key_names.hpp"
#include "engine/render/read_pixels.hpp"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

// html5.h hands touch and mouse positions over as whole CSS pixels; at three device pixels
// to one that throws away most of a finger's motion. These listeners pass the exact
// positions, relative to the canvas, to the platform's entry points below.
// clang-format off
EM_JS(void, sneakling_listen_pointer, (const char* selector, void* self), {
  const canvas = document.querySelector(UTF8ToString(selector));
  const at = (x, y, f) => { const r = canvas.getBoundingClientRect(); f(x - r.left, y - r.top); };
  const touch = phase => e => {
    for (let i = 0; i < e.changedTouches.length; ++i) {
      const t = e.changedTouches[i];
      at(t.clientX, t.clientY, (x, y) => Module._sneakling_platform_touch(self, phase, t.identifier, x, y));
    }
    e.preventDefault();  // no scrolling, zooming or emulated mouse events
  };
  const mouse = phase => e => {
    if (phase !== 1 && e.button !== 0) return;
    at(e.clientX, e.clientY, (x, y) => Module._sneakling_platform_mouse(self, phase, x, y));
  };
  // Mouse move and up on the window: a drag that leaves the canvas still ends.
  const listeners = [[canvas, 'touchstart', touch(0)], [canvas, 'touchmove', touch(1)], [canvas, 'touchend', touch(2)],
                     [canvas, 'touchcancel', touch(2)], [canvas, 'mousedown', mouse(0)], [window, 'mousemove', mouse(1)],
                     [window, 'mouseup', mouse(2)]];
  for (let i = 0; i < listeners.length; ++i) listeners[i][0].addEventListener(listeners[i][1], listeners[i][2], {passive: false});
  Module.sneaklingPointerOff = () => {
    for (let i = 0; i < listeners.length; ++i) listeners[i][0].removeEventListener(listeners[i][1], listeners[i][2]);
  };
});

// The safe area's insets in CSS pixels, left, right, top, bottom, read through a hidden
// element padded by the page's --safe-* properties.
EM_JS(void, sneakling_safe_insets, (float* out), {
  let probe = Module.sneaklingInsetProbe;
  if (!probe) {
    probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
      'padding:var(--safe-top,0px) var(--safe-right,0px) var(--safe-bottom,0px) var(--safe-left,0px)';
    document.body.appendChild(probe);
    Module.sneaklingInsetProbe = probe;
  }
  const s = getComputedStyle(probe);
  const sides = [s.paddingLeft, s.paddingRight, s.paddingTop, s.paddingBottom];
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
});

EM_JS(void, sneakling_unlisten_pointer, (), { if (Module.sneaklingPointerOff) Module.sneaklingPointerOff(); });
// clang-format on

EM_BOOL KeyThunk(int type, const EmscriptenKeyboardEvent* e, void* user) {
  if (e->repeat) return EM_FALSE;
  const int key = KeyOfDomName(e->key);
  if (key == 0) return EM_FALSE;
  static_cast<WebPlatform*>(user)->OnKey(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
  return EM_TRUE;
}

EM_BOOL VisibilityThunk(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  static_cast<WebPlatform*>(user)->OnVisibility(e->hidden != 0);
  return EM_FALSE;
}

EM_BOOL FocusThunk(int type, const EmscriptenFocusEvent*, void* user) {
  static_cast<WebPlatform*>(user)->OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

}  // namespace

WebPlatform::WebPlatform(std::string canvas) : canvas_(std::move(canvas)) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_TRUE;  // the see-through silhouettes keep a figure's parts from tinting each other
  attrs.alpha = EM_FALSE;
  // The desktop's picture has no multisampling; at three device pixels to one a phone
  // gains little from it and pays for every sample.
  attrs.antialias = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(canvas_.c_str(), &attrs);
  if (context_ <= 0)
    throw std::runtime_error(fmt::format("the browser made no WebGL2 context on {} (error {})", canvas_, context_));
  emscripten_webgl_make_context_current(context_);
  sneakling_listen_pointer(canvas_.c_str(), this);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &KeyThunk);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &KeyThunk);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, &VisibilityThunk);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &FocusThunk);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &FocusThunk);
  EmscriptenVisibilityChangeEvent v;
  if (emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = v.hidden != 0;
  Resize();
}

WebPlatform::~WebPlatform() {
  sneakling_unlisten_pointer();
  emscripten_html5_remove_all_event_listeners();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebPlatform::Resize() {
  // The canvas fills the page by CSS; its buffer follows at the device's pixel ratio, so a
  // resize or an orientation change shows up here on the next frame.
  double w = 0, h = 0;
  emscripten_get_element_css_size(canvas_.c_str(), &w, &h);
  ratio_ = emscripten_get_device_pixel_ratio();
  if (w < 1 || h < 1) return;
  const int pw = static_cast<int>(w * ratio_ + 0.5), ph = static_cast<int>(h * ratio_ + 0.5);
  css_ = {static_cast<float>(w), static_cast<float>(h)};
  float insets[4] = {0, 0, 0, 0};
  sneakling_safe_insets(insets);
  const auto px = [this](float css) { return static_cast<float>(css * ratio_); };
  insets_ = {px(insets[0]), px(insets[1]), px(insets[2]), px(insets[3])};
  if (pw == static_cast<int>(size_.x) && ph == static_cast<int>(size_.y)) return;
  emscripten_set_canvas_element_size(canvas_.c_str(), pw, ph);
  size_ = {static_cast<float>(pw), static_cast<float>(ph)};
}

Vector2 WebPlatform::ToPixels(double cssX, double cssY) const {
  const float sx = size_.x / css_.x, sy = size_.y / css_.y;
  return {static_cast<float>(cssX) * sx, size_.y - static_cast<float>(cssY) * sy};
}

namespace {

// The browser calls between frames: each event goes at once into the engine's channel, and
// the touch facility's queue holds it for the next input phase (one queue, not two). With
// no engine yet there is no game to hear it.
template <class E>
void ToTouchQueue(const E& event) {
  if (Engine::HasCurrent()) Engine::Get().GetService<PlatformEvents>().Push(event);
}

}  // namespace

void WebPlatform::OnKey(int key, bool down) { ToTouchQueue(KeyEvent{key, down}); }

void WebPlatform::OnTouch(int phase, long identifier, double cssX, double cssY) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == identifier; });
  if (it == fingers_.end()) {
    if (phase != FingerEvent::Down) return;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_.emplace_back(identifier, id);
    it = fingers_.end() - 1;
  }
  const int id = it->second;
  if (phase == FingerEvent::Up) fingers_.erase(it);
  ToTouchQueue(FingerEvent{id, ToPixels(cssX, cssY), static_cast<FingerEvent::Phase>(phase)});
}

void WebPlatform::OnMouse(int phase, double cssX, double cssY) {
  if (phase == FingerEvent::Move && !mouseDown_) return;
  if (phase == FingerEvent::Up && !mouseDown_) return;
  mouseDown_ = phase != FingerEvent::Up;
  ToTouchQueue(FingerEvent{0, ToPixels(cssX, cssY), static_cast<FingerEvent::Phase>(phase)});
}

bool WebPlatform::PumpEvents(Engine&) {
  // The browser's events went to the touch queue as they came (ToTouchQueue); only the
  // canvas size is read here.
  Resize();
  return true;
}

double WebPlatform::Now() const { return emscripten_get_now() / 1000.0; }

bool WebPlatform::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  width = static_cast<int>(size_.x);
  height = static_cast<int>(size_.y);
  return ReadFramebufferPixels(width, height, rgba);
}

}  // namespace engine

// The listeners' way in; phases as FingerEvent's (Down, Move, Up).
extern "C" {
EMSCRIPTEN_KEEPALIVE void sneakling_platform_touch(engine::WebPlatform* self, int phase, double id, double x, double y) {
  self->OnTouch(phase, static_cast<long>(id), x, y);
}
EMSCRIPTEN_KEEPALIVE void sneakling_platform_mouse(engine::WebPlatform* self, int phase, double x, double y) {
  self->OnMouse(phase, x, y);
}
}

namespace engine {
#endif  // __EMSCRIPTEN__

}  // namespace engine
