#pragma once
// SDL2, loaded when a window or a sound device is first wanted (engine/desktop/shared_library.hpp).
// Calls go through the table, SDL_Foo(...) becoming Sdl().SDL_Foo(...); the types and
// constants still come from SDL's headers.
#include <SDL2/SDL.h>

#include <string>

namespace engine {

#define SNEAKLING_SDL_FUNCTIONS(X)                                                                         \
  X(SDL_GetError) X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_free) X(SDL_Delay)         \
  X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency) X(SDL_GetPrefPath) X(SDL_PollEvent)           \
  X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowSize) X(SDL_GetWindowFlags)                       \
  X(SDL_SetWindowFullscreen) X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext)         \
  X(SDL_GL_MakeCurrent) X(SDL_GL_SetSwapInterval) X(SDL_GL_SwapWindow) X(SDL_GL_GetDrawableSize)            \
  X(SDL_OpenAudioDevice) X(SDL_CloseAudioDevice) X(SDL_PauseAudioDevice) X(SDL_QueueAudio)                  \
  X(SDL_GetQueuedAudioSize) X(SDL_GetCurrentVideoDriver)

struct SdlLibrary {
#define SNEAKLING_SDL_POINTER(name) decltype(&::name) name = nullptr;
  SNEAKLING_SDL_FUNCTIONS(SNEAKLING_SDL_POINTER)
#undef SNEAKLING_SDL_POINTER
};

// The loaded library, or null with the reason in `error` (library or function missing).
const SdlLibrary* TryLoadSdl(std::string& error);
// The loaded library; throws std::runtime_error naming the library when it cannot load.
const SdlLibrary& Sdl();

}  // namespace engine
