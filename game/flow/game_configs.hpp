#pragma once
// The game's one tuning asset. Readers hold a reference and read through the properties
// at the moment they need a value, so an edited asset takes effect at the next read.
#include "engine/core/asset.hpp"
#include "engine/tween/ease.hpp"

namespace GameAssets::Scripts {

// The tunables, each once: X(Property, field, Type, value of a new asset, lowest, highest).
// Each is saved under its field name and read through the read-only property of the same
// name; content outside its range is refused at load with the file and the field named.
#define GAME_CONFIGS_NUMBERS(X)                                                                   \
  X(PlayerRunSpeed, playerRunSpeed, float, 5, 0.1, 50)                                            \
  X(PlayerWalkSpeed, playerWalkSpeed, float, 3.5f, 0.1, 50)                                       \
  X(ThrowDuration, throwDuration, float, 1, 0.01, 60)                                             \
  X(CrawlingCheckRadius, crawlingCheckRadius, float, 1, 0, 10)                                    \
  X(CrawlingCapsuleHeight, crawlingCapsuleHeight, float, 0.5f, 0.01, 10)                          \
  X(CrawlingCapsuleOffset, crawlingCapsuleOffset, float, 0, -10, 10)                              \
  X(CrawlingOverlapYOffset, crawlingOverlapYOffset, float, 0.75f, -10, 10)                        \
  X(MovementSensivity, movementSensivity, float, 1, 0.01, 100)                                    \
  X(PlayerHideDuration, playerHideDuration, float, 0.2f, 0, 60)                                   \
  X(InteractableObjectJumpPower, interactableObjectJumpPower, float, 2, 0, 1000)                  \
  X(InteractableObjectJumpDuration, interactableObjectJumpDuration, float, 1, 0.01, 60)           \
  X(InteractableObjectThrowPower, interactableObjectThrowPower, float, 10, 0, 1000)               \
  X(ChaserWalkSpeed, chaserWalkSpeed, float, 3, 0, 50)                                            \
  X(ChaserRunSpeed, chaserRunSpeed, float, 4, 0, 50)                                              \
  X(StaticWaypointRotateSpeed, staticWaypointRotateSpeed, float, 10, 0, 3600)                     \
  X(ExplosionForce, explosionForce, float, 10, 0, 10000)                                          \
  X(ExplosionRadius, explosionRadius, float, 1, 0, 100)                                           \
  X(UpwardsModifier, upwardsModifier, float, 1, -100, 100)                                        \
  X(ZoneProgressDuration, zoneProgressDuration, float, 1, 0, 60)
// The tunables that are choices, not numbers: X(Property, field, Type, value of a new asset).
#define GAME_CONFIGS_CHOICES(X) \
  X(InteractableObjectJumpEase, interactableObjectJumpEase, engine::Ease, engine::Ease::InOutCubic)

class GameConfigs : public engine::Asset {
 public:
#define GAME_CONFIGS_PROPERTY(Property, field, Type, value, ...) \
  Type Property() const { return field; }
  GAME_CONFIGS_NUMBERS(GAME_CONFIGS_PROPERTY)
  GAME_CONFIGS_CHOICES(GAME_CONFIGS_PROPERTY)
#undef GAME_CONFIGS_PROPERTY

  // Saved fields; only the content loader writes them.
#define GAME_CONFIGS_FIELD(Property, field, Type, value, ...) Type field = value;
  GAME_CONFIGS_NUMBERS(GAME_CONFIGS_FIELD)
  GAME_CONFIGS_CHOICES(GAME_CONFIGS_FIELD)
#undef GAME_CONFIGS_FIELD
};

}  // namespace GameAssets::Scripts
