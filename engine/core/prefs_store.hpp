#pragma once
// Where the preferences text is kept: a file replaced atomically on the desktop, one
// localStorage entry in a browser. Either way the whole store goes in one write, so a
// crash or a closed tab never leaves it half-written.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::prefs_store {

// The stored text, or nothing when no store exists yet. Throws std::runtime_error when
// one exists but cannot be read.
std::optional<std::string> Read(const std::filesystem::path& where);
// False, with the reason in `error`, when the store could not be replaced.
bool Write(const std::filesystem::path& where, const std::string& text, std::string& error);
// Moves a damaged store out of the way; returns where it went (empty when it could not).
std::string SetAside(const std::filesystem::path& where, const std::string& suffix);

}  // namespace engine::prefs_store
