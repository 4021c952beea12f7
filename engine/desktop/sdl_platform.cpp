/*
 * Connects SDL's window, GL context, clock and event queue to the engine's Platform interface. The
 * constructor makes the window and context that sizing, drawing and reading pixels depend on, and
 * the destructor takes them down in reverse. PumpEvents drains SDL's queue and pushes finger and
 * key events into PlatformEvents, with positions turned into drawable pixels from the bottom left.
 * The mouse button, the touch ids and the focus are kept between calls, so a drag can span many
 * frames.
 */
#include "engine/desktop/sdl_platform.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/desktop/quiet_stderr.hpp"
#include "engine/desktop/sdl_library.hpp"
#include "engine/platform/events.hpp"
#include "engine/platform/key_names.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/read_pixels.hpp"

namespace engine {

namespace {
// SDL applies these attributes when it creates a context, so they are set before the call and set
// again for a second attempt: 3.3 for core, 3.0 for ES. A failed attempt leaves ctx null.
bool TryContext(SDL_Window* w, SDL_GLContext& ctx, bool gles) {
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  ctx = Sdl().SDL_GL_CreateContext(w);
  return ctx != nullptr;
}
}  // namespace

SdlPlatform::SdlPlatform(const WindowOptions& o) {
  // Touch and mouse stay separate: touches arrive as fingers, never as a second mouse.
  Sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  Sdl().SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  QuietStderr quiet;
  if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(fmt::format("SDL video could not start: {}", Sdl().SDL_GetError()));
  // Without a display SDL falls back to drawing off screen, a window nobody sees that runs
  // until it is killed; that is only wanted when asked for by name.
  const std::string driver = Sdl().SDL_GetCurrentVideoDriver() ? Sdl().SDL_GetCurrentVideoDriver() : "";
  // With SDL_VIDEODRIVER unset, ending up on "offscreen" means SDL chose it by itself, and that is
  // refused. Whether the variable is set is all that counts here, not its value.
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    // The destructor does not run for a constructor that throws, so the subsystems are shut down
    // by hand.
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(
        "there is no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set); play it headless with "
        "--headless --walkthrough auto, or draw without a display with SDL_VIDEODRIVER=offscreen");
  }
  // The buffer sizes must be set before SDL_CreateWindow, because SDL picks the window's pixel
  // format from them.
  Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Sdl().SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // silhouettes of what furniture hides
  Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = Sdl().SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) throw std::runtime_error(fmt::format("SDL could not open a {} x {} window: {}", o.width, o.height, Sdl().SDL_GetError()));
  // Core is tried first and ES second, on the same window. If both fail, the message carries SDL's
  // error from the ES attempt.
  if (!TryContext(window_, gl_, false)) {
    gles_ = true;
    if (!TryContext(window_, gl_, true))
      throw std::runtime_error(fmt::format("no GL 3.3 core or GLES 3.0 context: {}", Sdl().SDL_GetError()));
  }
  // The swap interval applies to the current context, so this has to come before the vsync calls
  // below.
  Sdl().SDL_GL_MakeCurrent(window_, gl_);
  // Adaptive vsync first, then plain vsync; without either the frame cap still holds.
  if (o.vsync && Sdl().SDL_GL_SetSwapInterval(-1) != 0) Sdl().SDL_GL_SetSwapInterval(1);
  if (!o.vsync) Sdl().SDL_GL_SetSwapInterval(0);
}

SdlPlatform::~SdlPlatform() {
  // The context goes before its window, and both go before the video subsystem that owns them.
  if (gl_) Sdl().SDL_GL_DeleteContext(gl_);
  if (window_) Sdl().SDL_DestroyWindow(window_);
  Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vector2 SdlPlatform::drawableSize() const {
  int w = 0, h = 0;
  Sdl().SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// SDL gives the mouse in window units from the top left; the result is in drawable pixels from the
// bottom left. In an 800 x 600 window with a 1600 x 1200 drawable, (100, 50) becomes (200, 1200 -
// 100) = (200, 1100).
Vector2 SdlPlatform::ToPixels(int x, int y) const {
  int ww = 1, wh = 1;
  Sdl().SDL_GetWindowSize(window_, &ww, &wh);
  const Vector2 d = drawableSize();
  const float sx = d.x / static_cast<float>(ww), sy = d.y / static_cast<float>(wh);
  return {static_cast<float>(x) * sx, d.y - static_cast<float>(y) * sy};
}

// Returns false once a quit event was seen, but still handles the events queued behind it.
bool SdlPlatform::PumpEvents(Engine& engine) {
  const PlatformEvents& out = engine.GetService<PlatformEvents>();
  SDL_Event e;
  bool keepRunning = true;
  while (Sdl().SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: keepRunning = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        out.Push(FingerEvent{0, ToPixels(e.button.x, e.button.y), mouseDown_ ? FingerEvent::Down : FingerEvent::Up});
        break;
      case SDL_MOUSEMOTION:
        // Motion counts as a finger move only while the left button is held; hovering has no
        // finger to move.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        out.Push(FingerEvent{0, ToPixels(e.motion.x, e.motion.y), FingerEvent::Move});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touch fingers get the lowest free id from 1 up; 0 is the mouse.
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) {
          // A finger becomes known by its down event; a motion or lift without one is dropped.
          if (e.type != SDL_FINGERDOWN) break;
          // With ids 1 and 3 in use, the search stops at 2.
          int id = 1;
          while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
          it = fingers_.emplace(e.tfinger.fingerId, id).first;
        }
        const Vector2 d = drawableSize();
        // SDL reports touches as fractions of the window with y down, so they scale by the
        // drawable size directly: y = 0.25 on a 1000 pixel high drawable gives 750.
        const Vector2 p(e.tfinger.x * d.x, (1.0f - e.tfinger.y) * d.y);
        const auto phase = e.type == SDL_FINGERDOWN ? FingerEvent::Down : e.type == SDL_FINGERUP ? FingerEvent::Up : FingerEvent::Move;
        out.Push(FingerEvent{it->second, p, phase});
        // Erased after the push, which still reads the id through the iterator; the id is then
        // free for the next finger.
        if (phase == FingerEvent::Up) fingers_.erase(it);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
          ToggleFullscreen();
          break;
        }
        out.Push(KeyEvent{KeyOfSdlKeycode(static_cast<int>(e.key.keysym.sym)), e.type == SDL_KEYDOWN});
        break;
      default: break;
    }
  }
  return keepRunning;
}

void SdlPlatform::ToggleFullscreen() {
  // The desktop flag includes the bit of plain fullscreen, so a nonzero result covers both kinds.
  const bool full = (Sdl().SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  Sdl().SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::Present() { Sdl().SDL_GL_SwapWindow(window_); }

double SdlPlatform::Now() const {
  // Seconds from an arbitrary start: only differences between two readings mean anything.
  return static_cast<double>(Sdl().SDL_GetPerformanceCounter()) / static_cast<double>(Sdl().SDL_GetPerformanceFrequency());
}

void SdlPlatform::Sleep(double seconds) {
  // SDL_Delay takes whole milliseconds and the fraction is cut off: 0.0167 s waits 16 ms. The test
  // keeps negative times out of the unsigned cast.
  if (seconds > 0) Sdl().SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

std::filesystem::path SdlPlatform::StorageDir() const {
  char* p = Sdl().SDL_GetPrefPath("", "sneakling");
  std::filesystem::path out = p ? std::filesystem::path(p) : std::filesystem::path();
  // SDL allocated the string, so SDL must free it, after the path has copied it. A null result
  // gives an empty path.
  Sdl().SDL_free(p);
  return out;
}

bool SdlPlatform::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  const Vector2 d = drawableSize();
  width = static_cast<int>(d.x);
  height = static_cast<int>(d.y);
  return ReadFramebufferPixels(width, height, rgba);
}

}  // namespace engine
