#pragma once
#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

// The scene's directional light, shining along its transform's +Z, with the ambient light
// that fills the shadows. The renderer uses the first enabled one.
class Light : public Component {
 public:
  Color color{1.0f, 0.97f, 0.92f, 1.0f};
  float intensity = 1.0f;
  Color ambientColor{0.42f, 0.44f, 0.5f, 1.0f};
  bool shadows = true;
  float shadowStrength = 0.6f;  // 0 no darkening, 1 black shadows
  float shadowDistance = 16.0f; // the most, in world units, the shadow box reaches from its middle

  void OnEnable() override;
  void OnDisable() override;
  Vector3 direction() const;

 private:
  bool registered_ = false;
};

}  // namespace engine
