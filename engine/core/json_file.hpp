#pragma once
// Reading JSON that comes from outside the program (content, saves, walkthroughs,
// recordings). Every failure becomes one ContentError naming the file and where in it,
// never a library exception, and nesting is bounded before anything walks the tree.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Arrays and objects nest at most this deep in one file. The shipped content nests about
// 20 levels; the bound keeps every recursive walk (copies, dumps, the loader) far from
// the stack's end.
inline constexpr int kMaxJsonDepth = 128;

// Parses `text`; `where` names the file (and line) in messages. Throws ContentError.
nlohmann::json ParseJsonText(const std::string& text, const std::string& where);

// Reads and parses a whole file. Throws ContentError: not found, not readable (with the
// system's reason), malformed, too deep, or a number out of range.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// The whole file's bytes, with the same errors as ReadJsonFile for a missing or unreadable one.
std::string ReadJsonText(const std::filesystem::path& file);

// A library exception's text without its bracketed id, for messages.
std::string LibraryMessage(const std::exception& e);

// The deepest nesting of arrays and objects in `text` (strings skipped), and the byte
// where it first exceeds `limit` (npos when it does not).
std::size_t FirstTooDeep(const std::string& text, int limit);

}  // namespace engine
