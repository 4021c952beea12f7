#pragma once
// The game's one tuning asset. Readers hold a reference and read through the properties
// at the moment they need a value, so an edited asset takes effect at the next read.
#include "engine/core/asset.hpp"
#include "engine/tween/ease.hpp"

namespace GameAssets::Scripts {

class GameConfigs : public engine::Asset {
 public:
  float PlayerRunSpeed() const { return playerRunSpeed; }
  float PlayerWalkSpeed() const { return playerWalkSpeed; }
  float ThrowDuration() const { return throwDuration; }
  float CrawlingCheckRadius() const { return crawlingCheckRadius; }
  float CrawlingCapsuleHeight() const { return crawlingCapsuleHeight; }
  float CrawlingCapsuleOffset() const { return crawlingCapsuleOffset; }
  float CrawlingOverlapYOffset() const { return crawlingOverlapYOffset; }
  float MovementSensivity() const { return movementSensivity; }
  float PlayerHideDuration() const { return playerHideDuration; }
  float InteractableObjectJumpPower() const { return interactableObjectJumpPower; }
  float InteractableObjectJumpDuration() const { return interactableObjectJumpDuration; }
  float InteractableObjectThrowPower() const { return interactableObjectThrowPower; }
  engine::Ease InteractableObjectJumpEase() const { return interactableObjectJumpEase; }
  float ChaserWalkSpeed() const { return chaserWalkSpeed; }
  float ChaserRunSpeed() const { return chaserRunSpeed; }
  float StaticWaypointRotateSpeed() const { return staticWaypointRotateSpeed; }
  float ExplosionForce() const { return explosionForce; }
  float ExplosionRadius() const { return explosionRadius; }
  float UpwardsModifier() const { return upwardsModifier; }
  float ZoneProgressDuration() const { return zoneProgressDuration; }

  // Saved fields with the values of a new asset. Only the content loader writes them.
  float playerRunSpeed = 5;
  float playerWalkSpeed = 3.5f;
  float throwDuration = 1;
  float crawlingCheckRadius = 1;
  float crawlingCapsuleHeight = 0.5f;
  float crawlingCapsuleOffset = 0;
  float crawlingOverlapYOffset = 0.75f;
  float movementSensivity = 1;
  float playerHideDuration = 0.2f;
  float interactableObjectJumpPower = 2;
  float interactableObjectJumpDuration = 1;
  float interactableObjectThrowPower = 10;
  engine::Ease interactableObjectJumpEase = engine::Ease::InOutCubic;
  float chaserWalkSpeed = 3;
  float chaserRunSpeed = 4;
  float staticWaypointRotateSpeed = 10;
  float explosionForce = 10;
  float explosionRadius = 1;
  float upwardsModifier = 1;
  float zoneProgressDuration = 1;
};

}  // namespace GameAssets::Scripts
