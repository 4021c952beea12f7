/*
 * Gives the raisers their out-of-line behaviour and registers each one with its hook, so that
 * content can wire it. Two of them reach past their own component: StartAfter hands its hook to
 * the engine's timer, and SceneLoaded listens to the scene manager between enable and disable.
 */
#include "game/services/event_raisers.hpp"

#include "engine/ui/click.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"

namespace NookFramework {

void StartAfter::Start() {
  // A copy of the hook: the call still happens after this component is gone.
  engine::Engine::Get().Schedule(delay, [hook = hookEvent] { hook.Invoke(); });
}

void SceneLoaded::Event::Invoke(engine::Scene* scene, engine::LoadSceneMode mode) const {
  // Content-wired calls run before the code listeners, and get an empty string when there is no
  // scene.
  InvokePersistent(engine::Value(scene ? scene->name() : std::string()));
  // The loop walks a copy because a callback may add a listener, which can reallocate runtime_
  // under the iteration; the newcomer is first called at the next load.
  const auto copy = runtime_;
  for (auto& cb : copy) cb(scene, mode);
}

void SceneLoaded::OnEnable() {
  subscription_.Dispose();
  subscription_ = engine::Engine::Get().scenes().sceneLoaded().Subscribe([this](const engine::SceneLoaded& loaded) {
    if (loaded.mode == engine::LoadSceneMode::Additive) onHappened.Invoke(loaded.scene, loaded.mode);
  });
}

void SceneLoaded::OnDisable() { subscription_.Dispose(); }

ENGINE_REFLECT(EventRaiser, "EventRaiser") { type.base<engine::Component>(); }
ENGINE_REFLECT(GameEventRaiser, "GameEventRaiser") {
  type.base<EventRaiser>().ENGINE_FIELD(onHappened).ENGINE_METHOD(Raise);
}
ENGINE_REFLECT(AwakeRaiser, "AwakeRaiser") {
  type.base<engine::Component>().ENGINE_FIELD(onHappened);
}
ENGINE_REFLECT(StartRaiser, "StartRaiser") {
  type.base<engine::Component>().ENGINE_FIELD(onHappened);
}
ENGINE_REFLECT(OnEnableRaiser, "OnEnableRaiser") {
  type.base<engine::Component>().ENGINE_FIELD(onHappened);
}
ENGINE_REFLECT(OnDisableRaiser, "OnDisableRaiser") {
  type.base<engine::Component>().ENGINE_FIELD(onHappened);
}
ENGINE_REFLECT(OnClick, "OnClick") { type.base<engine::Component>().ENGINE_FIELD(onClicked); }
ENGINE_REFLECT(StartAfter, "StartAfter") {
  // The delay is in seconds, so the range ends at one hour.
  type.base<engine::Component>().ENGINE_FIELD(delay).range(0, 3600).ENGINE_FIELD(hookEvent);
}
ENGINE_REFLECT(SceneLoaded, "SceneLoaded") {
  type.base<EventRaiser>().ENGINE_FIELD(onHappened);
}

void OnClick::OnEnable() { engine::ClickRaiser::Get(); }

}  // namespace NookFramework
