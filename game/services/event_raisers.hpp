#pragma once
// Raisers that turn an engine moment into a call of an editor-wired hook: creation, first
// frame, enable, disable, a click, a delay after the first frame, an additive scene load,
// or a Raise() from another hook.
#include <functional>
#include <vector>

#include "engine/core/field_io.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/rx/disposable.hpp"
#include "game/events/hooks.hpp"

namespace NookFramework {

using Relayworks::HookEvent;

class EventRaiser : public engine::Component {};

class GameEventRaiser : public EventRaiser {
 public:
  void Raise() { onHappened.Invoke(); }
  HookEvent onHappened;
};

class AwakeRaiser : public engine::Component {
 public:
  void Awake() override { onHappened.Invoke(); }
  HookEvent onHappened;
};

class StartRaiser : public engine::Component {
 public:
  void Start() override { onHappened.Invoke(); }
  HookEvent onHappened;
};

class OnEnableRaiser : public engine::Component {
 public:
  void OnEnable() override { onHappened.Invoke(); }
  HookEvent onHappened;
};

class OnDisableRaiser : public engine::Component {
 public:
  void OnDisable() override { onHappened.Invoke(); }
  HookEvent onHappened;
};

class OnClick : public engine::Component {
 public:
  // Clicks on colliders are only looked for once something wants them.
  void OnEnable() override;
  void OnMouseDown() override { onClicked.Invoke(); }
  HookEvent onClicked;
};

// Fires `delay` seconds after its first frame; the timer outlives the component.
class StartAfter : public engine::Component {
 public:
  void Start() override;
  float delay = 0;
  HookEvent hookEvent;
};

// Fires for each scene loaded additively; single loads are ignored.
class SceneLoaded : public EventRaiser {
 public:
  // Two arguments: the loaded scene and its load mode. Content-wired calls receive the
  // scene's name, since hook arguments from content carry plain values.
  class Event : public engine::HookBase {
   public:
    using Callback = std::function<void(engine::Scene*, engine::LoadSceneMode)>;
    void AddListener(Callback cb) { runtime_.push_back(std::move(cb)); }
    engine::ValueKind argKind() const override { return engine::ValueKind::String; }
    void Invoke(engine::Scene* scene, engine::LoadSceneMode mode) const;

   private:
    std::vector<Callback> runtime_;
  };

  void OnEnable() override;
  void OnDisable() override;
  Event onHappened;

 private:
  engine::rx::Disposable subscription_;
};

}  // namespace NookFramework

namespace engine {
template <>
struct FieldIO<NookFramework::SceneLoaded::Event> {
  static void Read(const nlohmann::json& j, NookFramework::SceneLoaded::Event& out, LoadContext& ctx) {
    ReadHook(j, out, ctx);
  }
};
}  // namespace engine
