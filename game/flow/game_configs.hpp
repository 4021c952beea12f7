#pragma once
// The game's one tuning asset. Readers hold a reference and read through the properties
// at the moment they need a value, so an edited asset takes effect at the next read.
#include "engine/core/asset.hpp"
#include "engine/tween/ease.hpp"

namespace GameAssets::Scripts {

// The tunables, each once: X(Property, field, Type, value of a new asset). Each is saved under
// its field name and read through the read-only property of the same name.
#define GAME_CONFIGS_TUNABLES(X)                                                          \
  X(PlayerRunSpeed, playerRunSpeed, float, 5)                                             \
  X(PlayerWalkSpeed, playerWalkSpeed, float, 3.5f)                                        \
  X(ThrowDuration, throwDuration, float, 1)                                               \
  X(CrawlingCheckRadius, crawlingCheckRadius, float, 1)                                   \
  X(CrawlingCapsuleHeight, crawlingCapsuleHeight, float, 0.5f)                            \
  X(CrawlingCapsuleOffset, crawlingCapsuleOffset, float, 0)                               \
  X(CrawlingOverlapYOffset, crawlingOverlapYOffset, float, 0.75f)                         \
  X(MovementSensivity, movementSensivity, float, 1)                                       \
  X(PlayerHideDuration, playerHideDuration, float, 0.2f)                                  \
  X(InteractableObjectJumpPower, interactableObjectJumpPower, float, 2)                   \
  X(InteractableObjectJumpDuration, interactableObjectJumpDuration, float, 1)             \
  X(InteractableObjectThrowPower, interactableObjectThrowPower, float, 10)                \
  X(InteractableObjectJumpEase, interactableObjectJumpEase, engine::Ease, engine::Ease::InOutCubic) \
  X(ChaserWalkSpeed, chaserWalkSpeed, float, 3)                                           \
  X(ChaserRunSpeed, chaserRunSpeed, float, 4)                                             \
  X(StaticWaypointRotateSpeed, staticWaypointRotateSpeed, float, 10)                      \
  X(ExplosionForce, explosionForce, float, 10)                                            \
  X(ExplosionRadius, explosionRadius, float, 1)                                           \
  X(UpwardsModifier, upwardsModifier, float, 1)                                           \
  X(ZoneProgressDuration, zoneProgressDuration, float, 1)

class GameConfigs : public engine::Asset {
 public:
#define GAME_CONFIGS_PROPERTY(Property, field, Type, value) \
  Type Property() const { return field; }
  GAME_CONFIGS_TUNABLES(GAME_CONFIGS_PROPERTY)
#undef GAME_CONFIGS_PROPERTY

  // Saved fields; only the content loader writes them.
#define GAME_CONFIGS_FIELD(Property, field, Type, value) Type field = value;
  GAME_CONFIGS_TUNABLES(GAME_CONFIGS_FIELD)
#undef GAME_CONFIGS_FIELD
};

}  // namespace GameAssets::Scripts
