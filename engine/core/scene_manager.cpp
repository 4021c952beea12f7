/*
 * Opens, closes and tracks scenes. Requests run at once, wait in the deferred list, or wait in the
 * asynchronous list, and all loads end in DoLoad and all unloads in DoUnload. The frame loop
 * drains the two lists through CompletePendingAsync and RunDeferredLoads. Errors from queued loads
 * go to the log and the loadFailed stream, since no caller is left to catch them. Objects moved to
 * the persistent scene sit outside the open-scene list, so a Single load does not touch them.
 */
#include "engine/core/scene_manager.hpp"

#include <fmt/format.h>

#include <fstream>

#include "engine/core/content_json_cache.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/json_file.hpp"
#include "engine/core/loader.hpp"
#include "engine/core/log.hpp"
#include "engine/rx/call_scope.hpp"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
  if (done_)
    fn(*this);
  else
    completed_.push_back(std::move(fn));
}

// Sets the done flag before running callbacks, so one that registers another callback gets it
// called at once. Moving the list out first means nothing can change it during the loop.
void AsyncOperation::Complete() {
  done_ = true;
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& cb : callbacks) cb(*this);
}

// Both lists get room up front because CompletePendingAsync swaps them.
SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  async_.reserve(8);
  asyncBatch_.reserve(8);
}
// Runs while the members still exist, since unloading raises sceneUnloaded.
SceneManager::~SceneManager() { DestroyAll(); }

void SceneManager::LoadBuildList() {
  buildList_.clear();
  const fs::path file = engine_.assets().contentDir() / "build.json";
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  const json& j = engine_.assets().ReadJson("build.json");
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    throw ContentError::At(file.string(), "/", "expected {\"scenes\": [names in build order]}");
  for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
    const json& n = j["scenes"][i];
    if (!n.is_string())
      throw ContentError::At(file.string(), fmt::format("/scenes/{}", i), "expected a scene name, found " + n.dump());
    buildList_.push_back(n.get<std::string>());
  }
}

// Gives the first match, or -1 for a scene outside the build list, which is still loadable by
// name.
int SceneManager::BuildIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::PathOf(const std::string& name) const {
  return (engine_.assets().contentDir() / "scenes" / (name + ".json")).string();
}

bool SceneManager::MustDefer() const { return engine_.inFrame() || rx::CallScope::active(); }

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (MustDefer()) {
    // Null here means queued, not failed. RunDeferredLoads performs the load later and reports a
    // content error through loadFailed instead of throwing to this caller.
    deferred_.push_back(Pending{name, PathOf(name), BuildIndexOf(name), mode, nullptr});
    return nullptr;
  }
  return DoLoad(name, PathOf(name), BuildIndexOf(name), mode);
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error(fmt::format("cannot load scene {}: the build list has {} scenes", buildIndex, sceneCountInBuildSettings()));
    return nullptr;
  }
  return LoadScene(buildList_[static_cast<std::size_t>(buildIndex)], mode);
}

Scene* SceneManager::LoadSceneFile(const std::string& path, LoadSceneMode mode) {
  // The scene is named after the file without folder or extension: "fixtures/arena.json" becomes
  // "arena".
  const std::string name = fs::path(path).stem().string();
  if (MustDefer()) {
    deferred_.push_back(Pending{name, path, -1, mode, nullptr});
    return nullptr;
  }
  return DoLoad(name, path, -1, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  // The file's path is made when the load runs: asking costs a frame of play nothing more.
  async_.push_back(Pending{name, {}, BuildIndexOf(name), mode, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    auto op = std::make_shared<AsyncOperation>();
    op->error_ = fmt::format("cannot load scene {}: the build list has {} scenes", buildIndex, sceneCountInBuildSettings());
    Log::Error(op->error_);
    // The failed operation is queued too, so its callbacks run from CompletePendingAsync as they
    // do for other requests.
    async_.push_back(Pending{"", "", buildIndex, mode, op});
    return op;
  }
  return LoadSceneAsync(buildList_[static_cast<std::size_t>(buildIndex)], mode);
}

// The scene is flagged at once, so GetSceneByName stops finding it while it waits to be destroyed.
// A null scene still yields an operation, which completes without unloading anything.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  if (scene) scene->set_unloading(true);
  async_.push_back(Pending{"", "", -1, LoadSceneMode::Additive, op, scene});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name() == name && !s->unloading()) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return scenes_[static_cast<std::size_t>(index)].get();
}

// Although const, this adds a scene to the open list when none is active. Later calls return that
// same scene while it stays active.
Scene* SceneManager::GetActiveScene() const {
  if (active_) return active_;
  // Objects made before any scene opened go to an untitled scene.
  auto* self = const_cast<SceneManager*>(this);
  self->scenes_.push_back(std::make_unique<Scene>("Untitled", -1, self->nextHandle_++));
  self->active_ = self->scenes_.back().get();
  self->active_->set_loaded(true);
  return self->active_;
}

void SceneManager::DontDestroyOnLoad(GameObject& root) {
  if (root.transform().parent()) {
    Log::Error(fmt::format("DontDestroyOnLoad: \"{}\" is not a root object; detach it first", root.name()));
    return;
  }
  Scene* from = root.scene();
  if (!persistent_) {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, nextHandle_++);
    persistent_->set_loaded(true);
  }
  // Already persistent: going on would add the object as a root a second time.
  if (from == persistent_.get()) return;
  // The list grows while it is read, parents before children. The loop uses an index because
  // push_back may move the elements.
  std::vector<GameObject*> tree{&root};
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (Transform* child : tree[i]->transform().children()) tree.push_back(&child->gameObject());
  for (GameObject* go : tree) {
    // Ownership passes from the old scene to the persistent one. An object with no scene has no
    // owner to take it from, so just its scene pointer changes.
    std::unique_ptr<GameObject> owned = from ? from->Release(go) : nullptr;
    if (owned) persistent_->Adopt(std::move(owned));
    go->set_scene(persistent_.get());
  }
  persistent_->AddRoot(&root);
}

Scene* SceneManager::DoLoad(const std::string& name, const std::string& path, int buildIndex, LoadSceneMode mode) {
  // Parse first: a missing or malformed file leaves the open scenes as they are.
  std::error_code ec;
  if (!fs::exists(path, ec)) throw ContentError::At(path, "/", fmt::format("scene file not found (scene \"{}\")", name));
  std::shared_ptr<const json> doc = ReadContentJson(path);
  if (mode == LoadSceneMode::Single)
    while (!scenes_.empty()) DoUnload(scenes_.back().get());

  scenes_.push_back(std::make_unique<Scene>(name, buildIndex, nextHandle_++));
  Scene* scene = scenes_.back().get();
  Scene* previousActive = active_;
  // Set before the objects are built, so a GetActiveScene call during loading finds this scene and
  // does not create an untitled one. An additive load leaves an existing active scene in place.
  if (!active_) active_ = scene;
  try {
    ContentLoader loader(engine_);
    loader.LoadScene(doc, path, *scene);
    if (sceneCheck_) sceneCheck_(*scene, path);
  } catch (...) {
    // Rolls back the half-built scene, then rethrows. Scenes closed above for a Single load do not
    // come back.
    for (GameObject* r : std::vector<GameObject*>(scene->GetRootGameObjects())) r->DestroyNow();
    scenes_.pop_back();
    active_ = previousActive;
    throw;
  }
  // The flag and the counter are updated before subscribers hear of the scene, so they see it as
  // loaded.
  scene->set_loaded(true);
  ++loadsCompleted_;
  sceneLoaded_.OnNext(SceneLoaded{scene, mode});
  return scene;
}

// The order matters: objects are destroyed and freed first, subscribers are told while the scene
// pointer is still valid, and the erase then deletes the scene. The loop walks a copy of the roots
// so that changes to the list during destruction cannot upset it.
void SceneManager::DoUnload(Scene* scene) {
  if (!scene) return;
  for (GameObject* r : std::vector<GameObject*>(scene->GetRootGameObjects())) r->DestroyNow();
  scene->FreeDestroyed();
  scene->set_loaded(false);
  sceneUnloaded_.OnNext(scene);
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
    if (it->get() == scene) {
      scenes_.erase(it);
      break;
    }
  // Just the pointer value is compared, as the scene is gone by now. The oldest scene still open
  // takes over.
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void SceneManager::CompletePendingAsync() {
  // Swapped with a kept list, so both keep their room.
  asyncBatch_.clear();
  // Requests made by callbacks during this pass land in the other list and wait for the next call.
  std::swap(asyncBatch_, async_);
  for (auto& p : asyncBatch_) {
    if (p.op->failed()) {
      p.op->Complete();
      continue;
    }
    // An unload of a null scene has neither pointer nor name, and DoUnload ignores it.
    if (p.unload || p.name.empty()) {
      DoUnload(p.unload);
      p.op->Complete();
      continue;
    }
    try {
      p.op->scene_ = DoLoad(p.name, p.path.empty() ? PathOf(p.name) : p.path, p.buildIndex, p.mode);
    } catch (const ContentError& e) {
      p.op->error_ = e.what();
      Log::Alert(LogLevel::Error, e.what());
      loadFailed_.OnNext(e.what());
    }
    // Reached after success and content error alike, so a callback has to ask failed() before
    // using the scene.
    p.op->Complete();
  }
  asyncBatch_.clear();
}

void SceneManager::RunDeferredLoads() {
  // Loads asked for while a batch runs are queued again and handled in this same call, unlike
  // asynchronous ones. Each batch keeps request order, and a content error in one does not stop
  // the next.
  while (!deferred_.empty()) {
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& p : pending) {
      try {
        DoLoad(p.name, p.path, p.buildIndex, p.mode);
      } catch (const ContentError& e) {
        Log::Alert(LogLevel::Error, e.what());
        loadFailed_.OnNext(e.what());
      }
    }
  }
}

void SceneManager::FreeDestroyed() {
  for (auto& s : scenes_) s->FreeDestroyed();
  // The persistent scene is not in the open list, so it needs its own call.
  if (persistent_) persistent_->FreeDestroyed();
}

// Persistent objects go last, so they still exist while the open scenes are torn down. A second
// call finds nothing left to do, which lets the destructor follow an explicit shutdown.
void SceneManager::DestroyAll() {
  while (!scenes_.empty()) DoUnload(scenes_.back().get());
  if (persistent_) {
    for (GameObject* r : std::vector<GameObject*>(persistent_->GetRootGameObjects())) r->DestroyNow();
    persistent_->FreeDestroyed();
    persistent_.reset();
  }
}

}  // namespace engine
