/*
 * Copies a shared float variable into the aspect of the camera beside it, once in Awake, and logs
 * an error and leaves the camera untouched if either is absent.
 */
#include "game/services/camera_aspect_setter.hpp"

#include <fmt/format.h>

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace GameAssets::Scripts {

void CameraAspectSetter::Awake() {
  camera.reset(gameObject().GetComponent<engine::Camera>());
  if (!camera) {
    engine::Log::Error(fmt::format("CameraAspectSetter on \"{}\": expected a Camera on the same object", gameObject().name()));
    return;
  }
  // The field is not marked as required below, so a null is caught here.
  if (!aspect) {
    engine::Log::Error(fmt::format("CameraAspectSetter on \"{}\": aspect not set, expected a FloatVariable", gameObject().name()));
    return;
  }
  camera->aspect = aspect->Value();
}

ENGINE_REFLECT(CameraAspectSetter, "CameraAspectSetter") {
  type.base<engine::Component>().ENGINE_FIELD(aspect);
}

}  // namespace GameAssets::Scripts
