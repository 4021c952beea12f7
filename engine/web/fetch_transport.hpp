#pragma once
// HTTP in a browser: emscripten's fetch.
#include <memory>

#include "engine/core/http_transport.hpp"

namespace engine {

std::unique_ptr<HttpTransport> MakeFetchTransport();

}  // namespace engine
