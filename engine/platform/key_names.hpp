#pragma once
// Key names of other systems as the engine's key codes (engine/platform/events.hpp).
#include <string>

namespace engine {

// The engine key of a DOM KeyboardEvent.key, or keys::kNone for keys the game has no use for.
int KeyOfDomName(const std::string& name);

// The engine key of an SDL keycode: the desktop's keys, and the numbers recordings held
// before keys were the engine's own (they read the same).
int KeyOfSdlKeycode(int code);

}  // namespace engine
