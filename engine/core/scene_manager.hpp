#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/rx/subject.hpp"

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

// An asynchronous scene operation; completes on a later frame and then calls `completed`.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  Scene* scene() const { return scene_; }
  // Called once when done (at once if already done).
  void OnCompleted(std::function<void(AsyncOperation&)> fn);

 private:
  friend class SceneManager;
  void Complete();
  bool done_ = false;
  std::string error_;
  Scene* scene_ = nullptr;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

struct SceneLoaded {
  Scene* scene;
  LoadSceneMode mode;
};

// Scenes of the build list (content/build.json), loaded from content/scenes/NAME.json.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Reads content/build.json; an error names the file.
  void LoadBuildList();
  const std::vector<std::string>& buildList() const { return buildList_; }
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  int BuildIndexOf(const std::string& name) const;

  // Loads at once when called outside a frame; inside a frame, at the end of the frame;
  // from a callback outside a frame (a hook, stream or event), once that call is over: the
  // load frees the open scenes, maybe the caller's owner too.
  // Throws ContentError when the scene's content is bad (nothing of it stays open).
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads a scene file by path (fixtures, tools), outside the build list.
  Scene* LoadSceneFile(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);
  // Completes at the start of the next frame; a content error completes it as failed.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetSceneAt(int index) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* GetActiveScene() const;

  // Moves a root object (with its children) into the scene that no load replaces. That
  // scene is not in the open-scene list, but object searches visit it after the others.
  void DontDestroyOnLoad(GameObject& root);
  Scene* dontDestroyOnLoadScene() const { return persistent_.get(); }
  void SetActiveScene(Scene* scene) { active_ = scene; }

  // Raised after a scene's objects are created and enabled, with the load mode.
  rx::Subject<SceneLoaded>& sceneLoaded() { return sceneLoaded_; }
  rx::Subject<Scene*>& sceneUnloaded() { return sceneUnloaded_; }
  // Raised with the loader's message when a load that was not waited for (asynchronous, or
  // asked inside a frame) fails; the log may be off, tools still hear of it.
  rx::Subject<std::string>& loadFailed() { return loadFailed_; }

  // A check every scene must pass once its objects are built, before it counts as loaded:
  // it throws ContentError naming the file and what is missing, and the load then fails as
  // for any bad content. The game sets one for its level scenes; empty: none.
  using SceneCheck = std::function<void(const Scene& scene, const std::string& path)>;
  void SetSceneCheck(SceneCheck check) { sceneCheck_ = std::move(check); }

  // Scenes loaded so far (the profiler tells the frames in which one arrived).
  std::int64_t loadsCompleted() const { return loadsCompleted_; }

  // Frame-loop bookkeeping.
  void CompletePendingAsync();   // start of frame
  void RunDeferredLoads();       // end of frame
  void FreeDestroyed();          // end of frame
  void DestroyAll();             // engine shutdown

 private:
  struct Pending {
    std::string name;
    std::string path;  // empty: the scene of that name in the content
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    Scene* unload = nullptr;
  };
  Scene* DoLoad(const std::string& name, const std::string& path, int buildIndex, LoadSceneMode mode);
  void DoUnload(Scene* scene);
  std::string PathOf(const std::string& name) const;
  bool MustDefer() const;

  Engine& engine_;
  std::vector<std::string> buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
  std::int64_t loadsCompleted_ = 0;
  std::vector<Pending> async_;
  std::vector<Pending> asyncBatch_;
  std::vector<Pending> deferred_;
  rx::Subject<SceneLoaded> sceneLoaded_;
  rx::Subject<Scene*> sceneUnloaded_;
  rx::Subject<std::string> loadFailed_;
  SceneCheck sceneCheck_;
};

}  // namespace engine
