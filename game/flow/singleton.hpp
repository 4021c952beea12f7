#pragma once
// One reachable instance per type: Singleton<T> for components (found in the open scenes
// or created, later duplicates destroyed), SingletonDataAsset<T> for shared data assets
// (found among the asset files under resources/).
#include <fmt/format.h>

#include <string>
#include <typeinfo>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"

namespace NookFramework {

using engine::FullTypeName;

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* alive = s_Instance.get()) return alive;
    T* found = engine::FindObjectOfType<T>();
    s_Instance.reset(found);
    const std::string typeName = FullTypeName(typeid(T));
    if (found) {
      engine::Log::Info(fmt::format("[Singleton] Found instance of '{}': {}", typeName, found->gameObject().name()));
      return found;
    }
    if (applicationIsQuitting) {
      engine::Log::Warning(fmt::format("[Singleton] IsQuitting Instance '{}' is null, returning.", typeName));
      return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Create();
    T* made = go->AddComponent<T>();  // its creation handler claims the instance
    s_Instance.reset(made);
    go->set_name("[Singleton] " + typeName);
    engine::Log::Info(fmt::format("[Singleton] An instance of '{}' was created: {} (GameObject)", typeName, go->name()));
    return made;
  }
  static bool IsInstanceNull() { return !s_Instance; }

  // The creation handler: the first instance wins, a later one destroys its scene object.
  void Awake() override {
    if (!s_Instance) {
      s_Instance.reset(static_cast<T*>(this));
    } else if (s_Instance.get() != this) {
      m_IsDestroyed = true;
      engine::Destroy(&gameObject());
      return;
    }
    if (DontDestroyLoad) setDontDestroyOnLoad();
    OnAwakeEvent();
  }
  void Start() override {}
  void OnDisable() override {}
  void OnDestroy() override {}

  bool isDestroyed() const { return m_IsDestroyed; }

  bool DontDestroyLoad = false;

 protected:
  virtual void OnAwakeEvent() {}
  void setDontDestroyOnLoad() {
    DontDestroyLoad = true;
    if (transform().parent()) transform().SetParent(nullptr, true);
    engine::Engine::Get().scenes().DontDestroyOnLoad(gameObject());
  }

  bool m_IsDestroyed = false;
  // A subclass may set it to stop Instance from creating; the base never does.
  static inline bool applicationIsQuitting = false;
  static inline bool applicationIsQuittingFlag = false;

 private:
  static inline engine::Handle<T> s_Instance;
};

template <class T>
class SingletonDataAsset : public engine::Asset {
 public:
  static T* Instance() {
    if (T* alive = _instance.get()) return alive;
    const auto all = engine::Engine::Get().assets().LoadAll<T>("resources");
    const std::string typeName = FullTypeName(typeid(T));
    if (all.empty()) {
      engine::Log::Error(fmt::format(
          "Something is wrong. Can't find the object - {}. Make sure it's on the Resources folder.", typeName));
      return nullptr;
    }
    if (all.front()) _instance.reset(all.front());
    if (all.size() > 1)
      engine::Log::Error(fmt::format("You have more than 1 object of type - {}. Choosing first.", typeName));
    return _instance.get();
  }

 private:
  static inline engine::Handle<T> _instance;
};

}  // namespace NookFramework
