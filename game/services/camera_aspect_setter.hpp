#pragma once
// Gives the camera of its own scene object the width-to-height ratio of the frame it must
// always keep in view (the levels' 9:16), read once when the component is created.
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
