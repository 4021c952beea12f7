#include "engine/platform/platform.hpp"

#include <fmt/format.h>
#include <stb_image_write.h>

#include "engine/core/log.hpp"
#include "engine/platform/headless_platform.hpp"

namespace engine {

bool Platform::ReadPixels(std::vector<std::uint8_t>&, int& width, int& height) {
  width = height = 0;
  return false;
}

PlatformService::PlatformService(Engine& engine) : platform_(std::make_unique<HeadlessPlatform>(engine.dataDir())) {}
PlatformService::~PlatformService() = default;

void PlatformService::Set(std::unique_ptr<Platform> platform) { platform_ = std::move(platform); }

bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::Error(fmt::format("cannot write {}: no image ({} x {}, {} bytes)", file.string(), width, height, rgba.size()));
    return false;
  }
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  // Rows arrive bottom first (GL order); PNG wants the top first.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error(fmt::format("cannot write {}: the PNG encoder failed (is the folder writable?)", file.string()));
    return false;
  }
  return true;
}

}  // namespace engine
