#pragma once
// Imposes a width-to-height ratio on the camera of its own scene object, read once when
// the component is created.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/camera.hpp"
#include "game/events/variable.hpp"

namespace GameAssets::Scripts {

class CameraAspectSetter : public engine::Component {
 public:
  void Awake() override;

  Relayworks::FloatVariable* aspect = nullptr;
  engine::Handle<engine::Camera> camera;  // found on the same object at creation
};

}  // namespace GameAssets::Scripts
