/*
 * Gives the renderer a material reset to its default colour, then fades that material to the
 * second colour when a collider tagged "InteractableModel" enters the trigger.
 */
#include "game/setpieces/pool_color_changer.hpp"

#include "engine/core/field_io.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/tween/tweens.hpp"

using namespace engine;

void PoolColorChanger::OnEnable() {
  // The fade writes into the material itself, so an earlier fade's colour must be cleared here.
  greenMat->SetColor(kColorProperty, defaultColor);
  renderer->material = greenMat;
}

void PoolColorChanger::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("InteractableModel")) return;
  Material* mat = greenMat;
  // The getter supplies the material's current colour instead of assuming defaultColor.
  tween::Color([mat] { return mat->GetColor(kColorProperty); },
               [mat](const Color& c) { mat->SetColor(kColorProperty, c); }, greenColor, kTweenDuration)
      .SetTarget(*this);
}

ENGINE_REFLECT(PoolColorChanger, "PoolColorChanger") {
  type.base<Component>()
      .ENGINE_FIELD(renderer).required()
      .ENGINE_FIELD(greenMat).required()
      .ENGINE_FIELD(defaultColor)
      .ENGINE_FIELD(greenColor);
}
