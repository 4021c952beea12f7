/*
 * Lends out copies of template objects by template name. Start fills one list per pooling item,
 * GetPooledItem finds or makes a free copy, the InstantiateItem overloads place it and switch it
 * on, and DestroyItem later takes it back. Being inactive is what marks a copy as free, so no
 * separate record of loans exists. poolingItems and pooledItems run in parallel: the same index
 * means the same kind in both.
 */
#include "game/services/pooling_system.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"

namespace NookFramework {

// Needs the list at pooledItems[kind] to exist, which both callers see to first. A missing
// template or a failed copy is logged and gives null, with nothing added to the list.
engine::GameObject* PoolingSystem::MakeCopy(std::size_t kind) {
  engine::GameObject* original = poolingItems[kind].Template();
  if (!original) {
    engine::Log::Error(fmt::format("{}: pooling item {} has no template", name(), kind), this);
    return nullptr;
  }
  engine::GameObject* copy = nullptr;
  try {
    copy = engine::Instantiate(*original);
  } catch (const engine::ContentError& e) {
    engine::Log::Error(fmt::format("{}: cannot copy pooling template \"{}\": {}", name(), original->name(), e.what()), this);
    return nullptr;
  }
  copy->SetActive(false);
  pooledItems[kind].emplace_back(copy);
  copy->transform().SetParent(&transform(), true);
  return copy;
}

void PoolingSystem::Start() {
  pooledItems.assign(poolingItems.size(), {});
  for (std::size_t i = 0; i < poolingItems.size(); ++i) {
    // An amount of 0 or less means the default: with a default of 10, an item set to 0 gets ten
    // copies and one set to 3 gets three.
    const int count = poolingItems[i].Amount() > 0 ? poolingItems[i].Amount() : defaultPoolAmount;
    // The first failure ends this kind, so a bad template is logged once and not once per copy.
    for (int n = 0; n < count; ++n)
      if (!MakeCopy(i)) break;
  }
}

engine::GameObject* PoolingSystem::GetPooledItem(const std::string& itemType) {
  for (std::size_t i = 0; i < poolingItems.size(); ++i) {
    engine::GameObject* t = poolingItems[i].Template();
    if (!t || t->name() != itemType) continue;
    // A request can come before Start has sized the lists.
    if (i >= pooledItems.size()) pooledItems.resize(poolingItems.size());
    auto& copies = pooledItems[i];
    // Has to precede the search, which dereferences each handle unchecked. Copies already marked
    // for destruction go as well, so that a dying object is not lent out.
    std::erase_if(copies, [](const engine::Handle<engine::GameObject>& h) { return !h || h->pendingDestroy(); });
    for (const auto& copy : copies)
      if (!copy->activeInHierarchy()) return copy.get();
    // The first template with a matching name decides; a later item of the same name is not tried,
    // even when this one has no free copy.
    return poolExpand ? MakeCopy(i) : nullptr;
  }
  return nullptr;
}

engine::GameObject* PoolingSystem::InstantiateItem(const std::string& itemType) {
  engine::GameObject* copy = GetPooledItem(itemType);
  if (copy) copy->SetActive(true);
  return copy;
}

engine::GameObject* PoolingSystem::InstantiateItem(const std::string& itemType, const engine::Vector3& itemPosition) {
  engine::GameObject* copy = GetPooledItem(itemType);
  if (!copy) return nullptr;
  copy->transform().set_position(itemPosition);
  // Switched on last, so that whatever reacts to the activation finds the copy already in place.
  copy->SetActive(true);
  return copy;
}

engine::GameObject* PoolingSystem::InstantiateItem(const std::string& itemType, const engine::Vector3& itemPosition,
                                                   const engine::Quaternion& itemRotation) {
  engine::GameObject* copy = GetPooledItem(itemType);
  if (!copy) return nullptr;
  copy->transform().set_position(itemPosition);
  copy->transform().set_rotation(itemRotation);
  copy->SetActive(true);
  return copy;
}

engine::GameObject* PoolingSystem::InstantiateItem(const std::string& itemType, const engine::Vector3& itemPosition,
                                                   const engine::Quaternion& itemRotation, engine::GameObject* myParent) {
  engine::GameObject* copy = GetPooledItem(itemType);
  if (!copy) return nullptr;
  copy->transform().set_position(itemPosition);
  copy->transform().set_rotation(itemRotation);
  // A null parent leaves the copy under the one it has.
  if (myParent) copy->transform().SetParent(&myParent->transform(), true);
  copy->SetActive(true);
  return copy;
}

// The object lives on: it stays active, and so out of circulation, until the timer parents it back
// under the pool and switches it off. If it was destroyed in the meantime, the timer does nothing.
void PoolingSystem::DestroyItem(engine::GameObject* myObject, float duration) {
  // Weak handles instead of a lifetime binding: the timer sees the pool gone and does
  // nothing, without a callback piling up on the pool per hand-back.
  engine::Handle<PoolingSystem> pool(this);
  engine::Handle<engine::GameObject> item(myObject);
  engine::Engine::Get().Schedule(duration, [pool, item] {
    PoolingSystem* p = pool.get();
    engine::GameObject* go = item.get();
    if (!p || !go) return;
    go->transform().SetParent(&p->transform(), true);
    go->SetActive(false);
  });
}

ENGINE_REFLECT(PoolingSystem::PoolingItems, "PoolingItems") {
  // The field name is spelled out because template is a C++ keyword, which is why the member
  // carries an underscore that content does not see.
  type.field("template", &PoolingSystem::PoolingItems::template_).ENGINE_FIELD(amount).range(0, 10000);
}
ENGINE_REFLECT(PoolingSystem, "PoolingSystem") {
  type.base<engine::Component>()
      .ENGINE_FIELD(poolingItems)
      .ENGINE_FIELD(defaultPoolAmount).range(0, 10000)
      .ENGINE_FIELD(poolExpand);
}

}  // namespace NookFramework
