#pragma once
// docs/levels.md's table of levels and every level's map, made from one measurement of each
// level so that what the docs show is what the tools print. The table and the list of maps
// stand between marker comments in docs/levels.md; the maps are docs/levels/Level{N}.png.
#include <filesystem>
#include <string>
#include <vector>

namespace report {

inline constexpr const char* kTableMarker = "level table";
inline constexpr const char* kMapsMarker = "level maps";

// `text` with what stands between "<!-- begin NAME -->" and "<!-- end NAME -->" replaced by
// `body`; throws engine::ContentError naming `file` and the marker when one is missing.
std::string ReplaceBetween(const std::string& text, const char* name, const std::string& body, const std::string& file);
// What stands between the markers; throws as ReplaceBetween does.
std::string Between(const std::string& text, const char* name, const std::string& file);

// One level measured: its row of the table, and its map written to `mapFile`.
std::string MakeLevelDoc(const std::filesystem::path& contentDir, int level, const std::filesystem::path& mapFile);
// The Markdown that shows the maps of `levels`.
std::string MapsSection(const std::vector<int>& levels);

// Measures every level and writes the table and the maps into `docsDir` (levels.md and
// levels/); one line a file written.
std::vector<std::string> WriteLevelDocs(const std::filesystem::path& contentDir, const std::filesystem::path& docsDir);
// One message a part of the docs for `level` that differs from what the tools make now: its
// row of the table and its map.
std::vector<std::string> StaleLevelDoc(const std::filesystem::path& contentDir, const std::filesystem::path& docsDir,
                                       int level);
// Messages when the table's header and rows or the list of maps do not cover the levels
// there are, one row a level in order (cheap: nothing is measured).
std::vector<std::string> StaleLevelList(const std::filesystem::path& contentDir, const std::filesystem::path& docsDir);

}  // namespace report
