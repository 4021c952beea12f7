/*
 * Tracks where a load stands so that errors can name the place, and holds back work that needs
 * objects not built yet. Defer captures path, scope and prefab at the moment of the call and puts
 * them back around its callback, so a late failure still reports the spot where the value was
 * read. Resolve relies on DefineId having stored each id under its full scope.
 */
#include "engine/core/load_context.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/json_file.hpp"

namespace engine {

std::string LoadContext::PathString() const {
  // While a deferred callback runs, path_ no longer describes the value being handled, so the
  // captured path stands in for it.
  if (inDeferred_) return deferredPath_;
  std::string s;
  for (auto& p : path_) s += "/" + p;
  return s.empty() ? "/" : s;
}

ContentError ContentError::At(const std::string& file, const std::string& path, const std::string& what) {
  return ContentError(fmt::format("{}: at {}: {}", file, path.empty() ? "/" : path, what));
}

void LoadContext::Fail(const std::string& what) const { FailAt(PathString(), what); }

void LoadContext::FailAt(const std::string& path, const std::string& what) const {
  // Inside a prefab instance the path runs through the prefab's contents: name the prefab.
  const std::string& prefab = inDeferred_ ? deferredPrefab_ : (prefabChain.empty() ? deferredPrefab_ : prefabChain.back());
  if (!prefab.empty()) throw ContentError::At(file_, path, fmt::format("{} (inside {}.json)", what, prefab));
  throw ContentError::At(file_, path, what);
}

void LoadContext::FailUnexpected(const std::exception& e) const {
  Fail(fmt::format("unexpected value: {}", LibraryMessage(e)));
}

void LoadContext::DefineId(const std::string& id, Object* object) {
  const std::string key = scope_ + id;
  if (!ids_.emplace(key, object).second) Fail(fmt::format("duplicate id \"{}\"; ids must be unique in a scene", id));
}

// For scope "a/b/" and id "x" the keys tried are "a/b/x", "a/x" and "x", so the nearest definition
// wins. A non-empty scope must end in '/', as PushScope leaves it.
Object* LoadContext::Resolve(const std::string& scope, const std::string& id) const {
  std::string s = scope;
  while (true) {
    auto it = ids_.find(s + id);
    if (it != ids_.end()) return it->second;
    if (s.empty()) return nullptr;
    // Drop the innermost scope: "a/b/" -> "a/".
    const auto cut = s.rfind('/', s.size() - 2);
    s = cut == std::string::npos ? std::string() : s.substr(0, cut + 1);
  }
}

void LoadContext::Defer(std::function<void(LoadContext&)> fn) {
  const std::string path = PathString();
  const std::string scope = scope_;
  const std::string prefab = prefabChain.empty() ? std::string() : prefabChain.back();
  deferred_.push_back([this, fn = std::move(fn), path, scope, prefab] {
    const std::string savedScope = scope_;
    scope_ = scope;
    deferredPath_ = path;
    deferredPrefab_ = prefab;
    inDeferred_ = true;
    try {
      fn(*this);
    } catch (const nlohmann::json::exception& e) {
      FailUnexpected(e);
    }
    inDeferred_ = false;
    deferredPrefab_.clear();
    scope_ = savedScope;
  });
}

void LoadContext::RunDeferred() {
  // Resolutions may queue more (nested prefabs); run until none are left.
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    // Moved out first, because the callback may call Defer, and a push_back that reallocates would
    // destroy the function while it runs.
    auto fn = std::move(deferred_[i]);
    fn();
  }
  deferred_.clear();
}

}  // namespace engine
