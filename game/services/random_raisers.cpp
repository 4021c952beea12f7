/*
 * Answers game events with a random pick, either one wired hook call or one text from a list. Both
 * raisers listen only while enabled; the proxy waits for its scheduled delay before drawing, while
 * the text raiser draws and writes at once. Text from the raiser and from the Text component goes
 * through one writer that finds its target method by reflection. The small components near the end
 * are targets for hooks, and the reflection blocks make fields and methods reachable by name.
 */
#include "game/services/random_raisers.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace NookFramework {

using Relayworks::Action;

// A null target is skipped without a log entry, so a raiser may leave either of its two text
// fields unwired. A target whose set_text is absent or takes something other than a string gets an
// error and no write.
void WriteText(engine::Component* target, const std::string& text) {
  if (!target) return;
  const engine::TypeInfo* type = target->type_info();
  const engine::TypeInfo* owner = nullptr;
  const engine::MethodInfo* set = type ? type->FindMethod("set_text", &owner) : nullptr;
  if (!set || set->argKind != engine::ValueKind::String) {
    engine::Log::Error(fmt::format("{}: the text target has no hook-callable set_text(string)", target->name()), target);
    return;
  }
  // The method may come from a base type, so the component is first cast to the type that owns it.
  set->invoke(owner->cast(target), engine::Value(text));
}

void RandomGameEventProxy::OnEnable() {
  if (gameEvent) gameEvent->AddListener(Action::Bind<&RandomGameEventProxy::OnRaised>(this));
}
void RandomGameEventProxy::OnDisable() {
  if (gameEvent) gameEvent->RemoveListener(Action::Bind<&RandomGameEventProxy::OnRaised>(this));
}

void RandomGameEventProxy::OnRaised() {
  // Also covers a disable and re-enable during the delay, which would add the listener again.
  if (leaving_) return;
  // The countdown acts at zero or below, so every raise acts whatever the setting says.
  if (--eventRepeatCount > 0) return;
  // The delayed call belongs to the proxy: destroyed meanwhile (a reload into the next
  // attempt), it never runs. A raise-once proxy stops listening now and takes its object
  // away once the call has run, so that it still answers the one raise.
  engine::Handle<RandomGameEventProxy> self(this);
  // Copied now, so changing the field during the delay cannot alter what the pending call does.
  const bool last = raiseOnce;
  engine::Engine::Get().Schedule(delay, [self, last] {
    RandomGameEventProxy* proxy = self.get();
    // A handle may still resolve while its object is only marked for destruction, hence the second
    // test.
    if (!proxy || proxy->gameObject().pendingDestroy()) return;
    proxy->RaiseHookEvent();
    if (last) engine::Destroy(&proxy->gameObject());
  });
  if (raiseOnce) {
    leaving_ = true;
    if (gameEvent) gameEvent->RemoveListener(Action::Bind<&RandomGameEventProxy::OnRaised>(this));
  }
}

// Rewrites the enabled flag of each wired call: with three calls and a draw of 1 they become
// false, true, false. Flags set beforehand are lost. With no wired calls nothing is drawn, and
// Invoke still runs for the run-time callbacks.
void RandomGameEventProxy::RaiseHookEvent() {
  // The draw is kept in the hook's own calls: until the next draw, invoking the hook from
  // anywhere runs the drawn call only.
  auto& calls = onGameEventTriggered.persistentCalls();
  const int c = static_cast<int>(calls.size());
  const int k = c > 0 ? engine::Engine::Get().random().Range(0, c) : 0;
  for (int i = 0; i < c; ++i) calls[static_cast<std::size_t>(i)].enabled = i == k;
  onGameEventTriggered.Invoke();
}

void RandomTextEventRaiser::OnEnable() {
  if (gameEvent) gameEvent->AddListener(Action::Bind<&RandomTextEventRaiser::OnRaised>(this));
}
void RandomTextEventRaiser::OnDisable() {
  if (gameEvent) gameEvent->RemoveListener(Action::Bind<&RandomTextEventRaiser::OnRaised>(this));
}

void RandomTextEventRaiser::OnRaised() {
  if (--eventRepeatCount > 0) return;
  if (randomTexts.empty()) {
    engine::Log::Warning(fmt::format("{}: RandomTextEventRaiser has no texts to show", name()), this);
  } else {
    const int k = engine::Engine::Get().random().Range(0, static_cast<int>(randomTexts.size()));
    const std::string& chosen = randomTexts[static_cast<std::size_t>(k)];
    // One draw serves both fields, so they show the same text when both are wired.
    WriteText(textMeshField.get(), chosen);
    WriteText(hookUiTextField.get(), chosen);
  }
  // Reached with an empty list too: a raise-once raiser is spent even if it had nothing to show.
  if (raiseOnce) {
    if (gameEvent) gameEvent->RemoveListener(Action::Bind<&RandomTextEventRaiser::OnRaised>(this));
    engine::Destroy(&gameObject());
  }
}

void DestroyComponent::Destroy() { engine::Destroy(componentToDestroy.get()); }
void DestroySceneObject::Destroy() { engine::Destroy(&gameObject()); }
void Text::SetText(int number) { WriteText(text.get(), fmt::format("{}", number)); }
void Text::SetText(const std::string& value) { WriteText(text.get(), value); }

ENGINE_REFLECT(RandomGameEventProxy, "RandomGameEventProxy") {
  type.base<engine::Component>()
      .ENGINE_FIELD(delay).range(0, 3600)
      .ENGINE_FIELD(raiseOnce)
      .ENGINE_FIELD(eventCountToTrigger).range(1, 100000)
      .ENGINE_FIELD(gameEvent)
      .ENGINE_FIELD(onGameEventTriggered)
      .ENGINE_METHOD(RaiseHookEvent);
}
ENGINE_REFLECT(RandomTextEventRaiser, "RandomTextEventRaiser") {
  type.base<engine::Component>()
      .ENGINE_FIELD(randomTexts)
      .ENGINE_FIELD(textMeshField)
      .ENGINE_FIELD(hookUiTextField)
      .ENGINE_FIELD(raiseOnce)
      .ENGINE_FIELD(gameEvent);
}
ENGINE_REFLECT(DestroyComponent, "DestroyComponent") {
  type.base<engine::Component>()
      .ENGINE_FIELD(componentToDestroy)
      .ENGINE_METHOD(Destroy);
}
ENGINE_REFLECT(DestroySceneObject, "DestroySceneObject") {
  type.base<engine::Component>().ENGINE_METHOD(Destroy);
}
// Methods are looked up by name, so the two SetText overloads need different reflected names.
// SetTextNumber with 42 writes "42".
ENGINE_REFLECT(Text, "Text") {
  type.base<engine::Component>()
      .ENGINE_FIELD(text)
      .method("SetTextNumber", engine::ValueKind::Int, [](Text& t, const engine::Value& v) {
        t.SetText(engine::ValueTraits<int>::From(v));
      })
      .method("SetText", engine::ValueKind::String, [](Text& t, const engine::Value& v) {
        t.SetText(engine::ValueTraits<std::string>::From(v));
      });
}

}  // namespace NookFramework
