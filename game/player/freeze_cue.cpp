/*
 * Compares the time scale with its last known state each frame and swaps the cones' fan materials
 * to match. CollectCones records each fan's normal material, which Restore puts back on a new
 * level, at the end of the attempt and on destruction. All times here are unscaled, since scaled
 * time stops in the very state being shown.
 */
#include "game/player/freeze_cue.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/core/frame_streams.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_system.hpp"

using namespace engine;

namespace GameAssets::Scripts {

void FreezeCue::Awake() {
  if (content) content->SetActive(false);
  if (onLevelLoaded) Keep(onLevelLoaded->AsObservable().Subscribe([this](const rx::Unit&) { CollectCones(); }));
  if (onGameEnded)
    Keep(onGameEnded->AsObservable().Subscribe([this](const rx::Unit&) {
      // Update returns early from now on, so the fans must be restored here or a red one would
      // stay red.
      ended_ = true;
      Show(false);
      for (Cone& c : cones_) Restore(c);
    }));
}

void FreezeCue::OnDestroy() {
  for (Cone& c : cones_) Restore(c);
}

void FreezeCue::CollectCones() {
  // Must come before the fans are read again: a fan caught in mid-flash would have its alert
  // material recorded as normal.
  for (Cone& c : cones_) Restore(c);
  cones_.clear();
  for (ConeOfVision* cone : FindObjectsOfType<ConeOfVision>()) {
    MeshRenderer* fan = cone->visionMeshFilter.get();
    if (fan) cones_.push_back(Cone{cone, fan, fan->material});
  }
}

void FreezeCue::Restore(Cone& c) {
  if (MeshRenderer* fan = c.fan.get()) fan->material = c.normal;
}

void FreezeCue::Update() {
  if (ended_) return;
  const Time& time = GameTime();
  const double now = time.unscaledTime();
  // Only a full stop counts; slow motion does not.
  const bool frozen = time.timeScale() == 0.0f;
  for (Cone& c : cones_) {
    const ConeOfVision* cone = c.cone.get();
    if (cone && cone->DetectedTarget()) c.lastSeen = now;
  }
  // Runs only on a change, so the choice of red cones holds for the whole freeze. A cone that last
  // saw its target 0.8 s before counts, one at 1.2 s does not.
  if (frozen != frozen_) {
    // The cones that saw the baby: the freeze comes a moment after the sighting, by when a
    // caught or vanished baby may be out of the cone.
    for (Cone& c : cones_) c.saw = frozen && now - c.lastSeen <= kSawWindow;
    Show(frozen);
  }
  // Before the freeze a seeing cone blinks; during it, the ones that saw stay red.
  const bool flashOn = std::fmod(now * flashRate, 1.0) < 0.5;
  for (Cone& c : cones_) {
    MeshRenderer* fan = c.fan.get();
    if (!fan || !alertMaterial) continue;
    // The exact comparison works because lastSeen was set from this same `now` if the cone has a
    // target this frame.
    const bool red = frozen ? c.saw : c.lastSeen == now && flashOn;
    fan->material = red ? alertMaterial : c.normal;
  }
}

void FreezeCue::Show(bool frozen) {
  frozen_ = frozen;
  if (frozen && promptText) {
    // With no level system, or a level of another type, the cast result is null and the plain
    // resume text is used.
    const auto* level = gameLevelSystem ? dynamic_cast<const NookGame::GameLevel*>(gameLevelSystem->Current()) : nullptr;
    promptText->text = level && level->IsHideActive() ? hideText : resumeText;
  }
  if (content) content->SetActive(frozen);
}

ENGINE_REFLECT(FreezeCue, "FreezeCue") {
  type.base<Component>()
      .ENGINE_FIELD(content)
      .ENGINE_FIELD(promptText)
      .ENGINE_FIELD(gameLevelSystem)
      .ENGINE_FIELD(onLevelLoaded)
      .ENGINE_FIELD(onGameEnded)
      .ENGINE_FIELD(alertMaterial)
      .ENGINE_FIELD(hideText)
      .ENGINE_FIELD(resumeText)
      .ENGINE_FIELD(flashRate).range(0, 100)
      .ENGINE_METHOD(CollectCones);
}

}  // namespace GameAssets::Scripts
