#pragma once
// A pool of water whose deep colour turns to a second colour when the stolen object's model
// falls in.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/math.hpp"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class PoolColorChanger : public engine::Component {
 public:
  static constexpr const char* kColorProperty = "_WaterColorDeep";
  static constexpr float kTweenDuration = 1.0f;

  engine::Handle<engine::MeshRenderer> renderer;
  engine::Material* greenMat = nullptr;
  engine::Color defaultColor{1.0f};
  engine::Color greenColor{1.0f};

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
