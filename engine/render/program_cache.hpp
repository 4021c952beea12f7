#pragma once
// Linked GL programs kept on disk so that a later start skips compiling and linking. An
// entry is keyed by the shader sources and the driver's renderer and version strings; a
// file that does not match its key, is cut short or fails its checksum reads as absent,
// and a blob the driver refuses is recompiled and written again, so no entry is trusted.
// An entry that is no regular file of a sane size is never opened, and is replaced.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ProgramBlob {
  std::uint32_t format = 0;  // the driver's binary format enum
  std::vector<std::uint8_t> bytes;
};

// A short hex name for what the blob depends on: every part in order, each delimited.
std::string ProgramCacheKey(const std::vector<std::string_view>& parts);

// The file's bytes: a magic line, the key, the format, the length, a checksum, the blob.
std::string EncodeProgramBlob(const std::string& key, const ProgramBlob& blob);
// Empty when the data is not an entry for exactly this key.
std::optional<ProgramBlob> DecodeProgramBlob(const std::string& key, std::string_view data);

class ProgramCache {
 public:
  explicit ProgramCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
  std::optional<ProgramBlob> Load(const std::string& key) const;
  // Best effort: a folder that cannot be written only costs the next start its time, and
  // is reported once as a warning.
  void Store(const std::string& key, const ProgramBlob& blob) const;
  std::filesystem::path PathOf(const std::string& key) const { return dir_ / (key + ".glprog"); }

 private:
  std::filesystem::path dir_;
  mutable bool reported_ = false;
};

}  // namespace engine
