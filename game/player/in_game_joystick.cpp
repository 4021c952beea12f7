#include "game/player/in_game_joystick.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/joystick.hpp"

// The in-game panel owns the only joystick of a level attempt, so the first active one
// stands for the panel being there.
const engine::Joystick* InGameJoystick() { return engine::FindObjectOfType<engine::Joystick>(); }
