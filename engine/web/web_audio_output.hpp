#pragma once
// Sound in a browser: Web Audio.
#include <memory>
#include <string>

#include "engine/audio/output.hpp"

namespace engine {

// Null, with the reason in `error`, where the browser has no Web Audio.
std::unique_ptr<AudioOutput> OpenWebAudioOutput(std::string& error);

}  // namespace engine
