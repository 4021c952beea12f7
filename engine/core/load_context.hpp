#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class Scene;
class Assets;

// A content error: names the file, the JSON path and what was expected.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // The one form of every content error, "<file>: at <JSON path>: <what>"; an empty path is
  // the document's root, "/".
  static ContentError At(const std::string& file, const std::string& path, const std::string& what);
};

// State of one content load: where we are in which file, the ids seen so far, and the
// reference resolutions that wait until every object of the load exists.
class LoadContext {
 public:
  LoadContext(std::string file, Assets& assets) : file_(std::move(file)), assets_(assets) {}

  const std::string& file() const { return file_; }
  Assets& assets() const { return assets_; }
  Scene* scene = nullptr;

  // JSON path bookkeeping: RAII guards push and pop one step.
  class Step {
   public:
    Step(LoadContext& ctx, std::string key) : ctx_(ctx) { ctx_.path_.push_back(std::move(key)); }
    Step(LoadContext& ctx, std::size_t index) : Step(ctx, std::to_string(index)) {}
    ~Step() { ctx_.path_.pop_back(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    LoadContext& ctx_;
  };
  std::string PathString() const;

  [[noreturn]] void Fail(const std::string& what) const;
  // A JSON library exception met while reading: the same message form, at the current path.
  [[noreturn]] void FailUnexpected(const std::exception& e) const;
  [[noreturn]] void FailAt(const std::string& path, const std::string& what) const;

  // Ids are scene-local; a prefab instance opens a scope "instance/" so that its inner
  // ids stay unique and its inner references find their own objects first.
  const std::string& scope() const { return scope_; }
  void PushScope(const std::string& instanceId) {
    scopes_.push_back(scope_);
    scope_ += instanceId + "/";
  }
  void PopScope() {
    scope_ = scopes_.back();
    scopes_.pop_back();
  }
  void DefineId(const std::string& id, Object* object);
  // Looks the id up from `scope` outwards; null when not found.
  Object* Resolve(const std::string& scope, const std::string& id) const;

  // Queues a resolution with the JSON path and scope of the moment it was read.
  void Defer(std::function<void(LoadContext&)> fn);
  void RunDeferred();

  std::unordered_map<std::string, Object*>& ids() { return ids_; }

  // Prefab instances being expanded, outermost first, and how deep objects nest: both
  // bounded before the loader recurses further.
  std::vector<std::string> prefabChain;
  int objectDepth = 0;

 private:
  std::string file_;
  Assets& assets_;
  std::vector<std::string> path_;
  std::string scope_;
  std::vector<std::string> scopes_;
  std::unordered_map<std::string, Object*> ids_;
  std::vector<std::function<void()>> deferred_;
  std::string deferredPath_;
  std::string deferredPrefab_;
  bool inDeferred_ = false;
};

}  // namespace engine
