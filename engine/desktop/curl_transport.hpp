#pragma once
// HTTP on the desktop: libcurl, opened on the first POST.
#include <memory>

#include "engine/core/http_transport.hpp"

namespace engine {

std::unique_ptr<HttpTransport> MakeCurlTransport();

}  // namespace engine
