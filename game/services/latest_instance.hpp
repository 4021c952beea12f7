#pragma once
// "The one most recently created or enabled" for components that keep a static Instance.
// Kept per engine, so a fresh engine starts without one, and never cleared while the
// engine lives: a destroyed instance stays the instance and reads as null.
#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"

namespace GameAssets::Scripts {

template <class T>
class LatestInstance : public engine::Service {
 public:
  explicit LatestInstance(engine::Engine&) {}

  static T* Get() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Get().GetService<LatestInstance>().current_.get();
  }
  static void Set(T* instance) { engine::Engine::Get().GetService<LatestInstance>().current_.reset(instance); }

 private:
  engine::Handle<T> current_;
};

}  // namespace GameAssets::Scripts
