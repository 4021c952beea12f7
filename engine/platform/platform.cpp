#include "engine/platform/platform.hpp"

#include <fmt/format.h>

#include "engine/core/file_write.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/render/png.hpp"

namespace engine {

bool Platform::ReadPixels(std::vector<std::uint8_t>&, int& width, int& height) {
  width = height = 0;
  return false;
}

PlatformService::PlatformService(Engine& engine) : platform_(std::make_unique<HeadlessPlatform>(engine.dataDir())) {}
PlatformService::~PlatformService() = default;

// Destroys the previous backend, so references obtained from platform() before this call dangle. A
// null argument would break platform(), which dereferences unchecked.
void PlatformService::Set(std::unique_ptr<Platform> platform) { platform_ = std::move(platform); }

bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::Alert(LogLevel::Error, fmt::format("cannot write {}: no image ({} x {}, {} bytes)", file.string(), width, height, rgba.size()));
    return false;
  }
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  // Rows arrive bottom first (GL order); PNG wants the top first.
  const std::string png = EncodePng(rgba.data(), width, height, true);
  if (png.empty()) {
    Log::Alert(LogLevel::Error, fmt::format("cannot write {}: the PNG encoder failed", file.string()));
    return false;
  }
  // An alert: the game switches its log off, and a screenshot that is not there must say so.
  if (std::string why = WriteFileWhole(file, png); !why.empty()) {
    Log::Alert(LogLevel::Error, why);
    return false;
  }
  return true;
}

}  // namespace engine
