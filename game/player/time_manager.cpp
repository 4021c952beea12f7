/*
 * Delays each detection by kFreezeDelay, then sets the time scale to 0; the next lifted finger
 * sets it to 1 and runs the onFingerUp callbacks.
 */
#include "game/player/time_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/input/touch.hpp"
#include "engine/core/frame_streams.hpp"

using namespace engine;

void TimeManager::OnEnable() {
  rx::Observable<rx::Unit> detected = onDetected->AsObservable();
  Keep(detected.delay(kFreezeDelay).Subscribe([this](const rx::Unit&) { StopTime(); }));
  touch_.Add(Touch::Get().fingerUp().Subscribe([this](const FingerEvent& e) { OnFingerUp(e); }));
}

void TimeManager::OnDisable() { touch_.Clear(); }

void TimeManager::StopTime() {
  Engine::Get().time().SetTimeScale(0);
  isTimeStopped = true;
}

void TimeManager::PlayTime() {
  Engine::Get().time().SetTimeScale(1);
  isTimeStopped = false;
}

void TimeManager::OnFingerUp(const FingerEvent&) {
  // A finger lifted during the 0.3 s before the freeze is ignored. Time restarts before the
  // callbacks, so they start at scale 1.
  if (!isTimeStopped) return;
  PlayTime();
  onFingerUp.Invoke();
}

ENGINE_REFLECT(TimeManager, "TimeManager") {
  type.base<Component>()
      .ENGINE_FIELD(onFingerUp)
      .ENGINE_FIELD(onDetected).required()
      .ENGINE_METHOD(StopTime)
      .ENGINE_METHOD(PlayTime);
}
