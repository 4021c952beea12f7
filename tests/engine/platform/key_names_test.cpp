// Other systems' key names as the engine's keys: the browser's and SDL's.
#include "engine/platform/key_names.hpp"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/platform/events.hpp"

namespace engine {
namespace {

TEST(KeyNames, DomKeyNamesBecomeTheEngineKeys) {
  const struct {
    const char* key;
    int code;
  } cases[] = {
      {"ArrowUp", keys::kUp}, {"ArrowDown", keys::kDown}, {"ArrowLeft", keys::kLeft}, {"ArrowRight", keys::kRight},
      {"w", keys::kW},        {"W", keys::kW},            {"a", keys::kA},            {"D", keys::kD},
      {" ", ' '},             {"Escape", 27},             {"Shift", 0},               {"", 0},
      {"F11", 0},             {"\xc3\xa9", 0},  // a non-ASCII letter
  };
  for (const auto& c : cases) EXPECT_EQ(KeyOfDomName(c.key), c.code) << '"' << c.key << '"';
}

// The desktop's keys, and the numbers recordings held before keys were the engine's own.
TEST(KeyNames, SdlKeycodesBecomeTheEngineKeys) {
  const struct {
    int sdl;
    int key;
  } cases[] = {
      {SDLK_UP, keys::kUp},      {SDLK_DOWN, keys::kDown}, {SDLK_LEFT, keys::kLeft},    {SDLK_RIGHT, keys::kRight},
      {SDLK_w, keys::kW},        {SDLK_a, keys::kA},       {SDLK_s, keys::kS},          {SDLK_d, keys::kD},
      {SDLK_F3, keys::kF3},      {SDLK_F11, keys::kF11},   {SDLK_SPACE, keys::kSpace},  {SDLK_ESCAPE, keys::kEscape},
      {SDLK_RETURN, keys::kEnter},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyOfSdlKeycode(c.sdl), c.key) << "SDL keycode " << c.sdl;
}

}  // namespace
}  // namespace engine
