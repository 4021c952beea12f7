#pragma once
// Parsed content files shared by every engine in the process, so that a tool playing many
// attempts, or a player retrying a level, parses each file once. The file is still read
// each time: a kept document is used only while the bytes are the ones it was parsed
// from, so an edited file is parsed again. Failures are not kept; each throws anew.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

namespace engine {

// Throws ContentError as ReadJsonFile does.
std::shared_ptr<const nlohmann::json> ReadContentJson(const std::filesystem::path& file);

}  // namespace engine
