#pragma once
// Ready-made copies of template objects, switched on when asked for by the template's name
// and switched off again when handed back, instead of being created and destroyed.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/math.hpp"

namespace engine {
class GameObject;
}

namespace NookFramework {

class PoolingSystem : public engine::Component {
 public:
  struct PoolingItems {
    engine::Handle<engine::GameObject> template_;
    int amount = 0;
    engine::GameObject* Template() const { return template_.get(); }
    int Amount() const { return amount; }
  };

  // The pool created last.
  static inline engine::Handle<PoolingSystem> Instance;

  void Awake() override { Instance.reset(this); }
  void Start() override;

  // A free copy of the named kind, still inactive; none when the name matches no template
  // or every copy is in use and the pool may not grow.
  engine::GameObject* GetPooledItem(const std::string& itemType);
  engine::GameObject* InstantiateItem(const std::string& itemType);
  engine::GameObject* InstantiateItem(const std::string& itemType, const engine::Vector3& itemPosition);
  engine::GameObject* InstantiateItem(const std::string& itemType, const engine::Vector3& itemPosition,
                                      const engine::Quaternion& itemRotation);
  engine::GameObject* InstantiateItem(const std::string& itemType, const engine::Vector3& itemPosition,
                                      const engine::Quaternion& itemRotation, engine::GameObject* myParent);
  // Hands the copy back after `duration` seconds of scaled time, unless the pool is gone.
  void DestroyItem(engine::GameObject* myObject, float duration);

  std::vector<PoolingItems> poolingItems;
  // Weak: a copy destroyed by its user (or with a parent it was handed out under) reads
  // empty and leaves the pool at the next request for its kind.
  std::vector<std::vector<engine::Handle<engine::GameObject>>> pooledItems;
  int defaultPoolAmount = 10;
  bool poolExpand = true;

 private:
  engine::GameObject* MakeCopy(std::size_t kind);
};

}  // namespace NookFramework
