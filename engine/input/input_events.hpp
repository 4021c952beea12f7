#pragma once
// What the input module reads of the platform's events (engine/platform/events.hpp):
// positions in drawable pixels, origin bottom left, y up; the engine's key codes (keys::).
#include "engine/platform/events.hpp"
