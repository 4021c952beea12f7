#include "game/player/in_game_joystick.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/joystick.hpp"
#include "game/meta/in_game_panel.hpp"

// The in-game panel owns the joystick of a level attempt. Scenes without the panel (small
// rooms for tools and tests) fall back to the first active joystick.
const engine::Joystick* InGameJoystick() {
  if (const auto* panel = GameAssets::Scripts::UI::InGamePanel::Instance())
    if (const engine::Joystick* stick = panel->Joystick()) return stick;
  return engine::FindObjectOfType<engine::Joystick>();
}
