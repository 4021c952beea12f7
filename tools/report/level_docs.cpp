/*
 * Generates the level table and maps in the docs, and checks that the shipped ones still match.
 * Writing and checking both build a level's row and map through the same function, so a difference
 * means that the docs or the measured results have changed. Generated text is found by its marker
 * comments, and the rest of the page is carried over untouched. One check measures a level again;
 * the other only compares the page with the list of levels.
 */
#include "tools/report/level_docs.hpp"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/load_context.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/map/level_map.hpp"
#include "tools/report/level_report.hpp"

namespace report {

namespace {

// A file that cannot be opened reads as empty text: a missing page then fails on its markers, and
// a missing map counts as different. Binary mode keeps the bytes exact for comparing images.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Write beside, then rename: a failed run leaves the old file whole.
void WriteWhole(const std::filesystem::path& file, const std::string& text) {
  // The part file sits in the same directory as its target, so the rename does not cross file
  // systems.
  const std::filesystem::path part = file.string() + ".part";
  {
    // The inner block closes the stream before the file is renamed.
    std::ofstream out(part, std::ios::binary);
    out << text;
    if (!out) throw engine::ContentError(fmt::format("{}: cannot be written", file.string()));
  }
  std::filesystem::rename(part, file);
}

std::string MapName(int level) { return fmt::format("Level{}.png", level); }

std::vector<int> LevelNumbers(const std::filesystem::path& contentDir) {
  std::vector<int> out;
  for (const levels::LevelFiles& f : levels::ListLevels(contentDir)) out.push_back(f.number);
  return out;
}

// The markers' span in `text`: where the body begins and where it ends.
std::pair<std::size_t, std::size_t> Span(const std::string& text, const char* name, const std::string& file) {
  // The begin marker includes its line break, so the body starts on the following line; a marker
  // followed by a carriage return is not found. The end marker is searched for only after the
  // begin marker.
  const std::string begin = fmt::format("<!-- begin {} -->\n", name), end = fmt::format("<!-- end {} -->", name);
  const std::size_t b = text.find(begin);
  const std::size_t e = b == std::string::npos ? b : text.find(end, b);
  if (b == std::string::npos || e == std::string::npos)
    throw engine::ContentError(fmt::format("{}: expected the markers \"{}\" and \"{}\" around the {}", file,
                                           begin.substr(0, begin.size() - 1), end, name));
  return {b + begin.size(), e};
}

}  // namespace

// The markers themselves stay in the text, so the result can be replaced again.
std::string ReplaceBetween(const std::string& text, const char* name, const std::string& body, const std::string& file) {
  const auto [b, e] = Span(text, name, file);
  return text.substr(0, b) + body + text.substr(e);
}

std::string Between(const std::string& text, const char* name, const std::string& file) {
  const auto [b, e] = Span(text, name, file);
  return text.substr(b, e - b);
}

std::string MakeLevelDoc(const std::filesystem::path& contentDir, int level, const std::filesystem::path& mapFile) {
  solver::LevelPicture picture;
  const LevelFigures f = Measure(contentDir, level, 20, 200, &picture);
  // Measure fills the picture only at its end. When the probe fails it returns early, leaving the
  // picture as it was and the reason in solve.why.
  if (picture.level == 0) throw engine::ContentError(fmt::format("Level{}: {}", level, f.solve.why));
  map::DrawLevelMap(picture, f.solve, Summary(f)).WritePng(mapFile);
  return TableRow(f);
}

std::string MapsSection(const std::vector<int>& levels) {
  std::string out;
  // The link is relative to the page, which lies beside the levels directory.
  for (int level : levels) out += fmt::format("![Level {}](levels/{})\n\n", level, MapName(level));
  return out;
}

std::vector<std::string> WriteLevelDocs(const std::filesystem::path& contentDir, const std::filesystem::path& docsDir) {
  const std::filesystem::path page = docsDir / "levels.md", mapDir = docsDir / "levels";
  std::string text = Read(page);
  Span(text, kTableMarker, page.string());  // refuse a page without markers before measuring
  Span(text, kMapsMarker, page.string());
  std::filesystem::create_directories(mapDir);
  const std::vector<int> levels = LevelNumbers(contentDir);
  std::string table = TableHeader();
  std::vector<std::string> lines;
  for (int level : levels) {
    table += MakeLevelDoc(contentDir, level, mapDir / MapName(level));
    lines.push_back(fmt::format("wrote {}", (mapDir / MapName(level)).string()));
  }
  // Each replacement searches for its markers afresh, since a new table of another length shifts
  // the maps section.
  text = ReplaceBetween(text, kTableMarker, table, page.string());
  text = ReplaceBetween(text, kMapsMarker, MapsSection(levels), page.string());
  // The page comes last: if a level throws, the old page remains, though maps drawn before it are
  // already replaced.
  WriteWhole(page, text);
  lines.push_back(fmt::format("wrote {}", page.string()));
  return lines;
}

std::vector<std::string> StaleLevelDoc(const std::filesystem::path& contentDir, const std::filesystem::path& docsDir,
                                       int level) {
  const std::filesystem::path page = docsDir / "levels.md";
  // The clock count in the name keeps runs for the same level from sharing a directory.
  const std::filesystem::path fresh =
      std::filesystem::temp_directory_path() /
      fmt::format("sneakling-level-doc-{}-{}", level, std::chrono::steady_clock::now().time_since_epoch().count());
  std::filesystem::create_directories(fresh);
  std::vector<std::string> stale;
  const std::string row = MakeLevelDoc(contentDir, level, fresh / MapName(level));
  // The whole row is searched for, line break included, so one changed figure makes it stale. The
  // row carries no CPU time, which would differ from run to run.
  if (Between(Read(page), kTableMarker, page.string()).find(row) == std::string::npos)
    stale.push_back(fmt::format("{}: the table has no row as --level-report prints it for Level{}:\n{}", page.string(), level, row));
  const std::filesystem::path shipped = docsDir / "levels" / MapName(level);
  if (Read(shipped) != Read(fresh / MapName(level)))
    stale.push_back(fmt::format("{}: differs from what --map {} draws", shipped.string(), level));
  std::filesystem::remove_all(fresh);
  return stale;
}

std::vector<std::string> StaleLevelList(const std::filesystem::path& contentDir, const std::filesystem::path& docsDir) {
  const std::filesystem::path page = docsDir / "levels.md";
  const std::string text = Read(page);
  const std::vector<int> levels = LevelNumbers(contentDir);
  std::vector<std::string> stale;
  const std::string table = Between(text, kTableMarker, page.string());
  std::string expected = TableHeader();
  // Clamping the offset lets a table shorter than the header yield no rows, where substr would
  // otherwise throw.
  std::istringstream rows(table.substr(std::min(table.size(), expected.size())));
  if (table.compare(0, expected.size(), expected) != 0) stale.push_back(fmt::format("{}: the table's header is not --level-report's", page.string()));
  std::string line;
  std::size_t k = 0;
  while (std::getline(rows, line)) {
    // The bar after the number keeps level 1 from matching a row for level 12. With levels 1, 2, 3
    // and rows for 1 and 3, the second row fails against level 2; the check returns there, as
    // every later row would be out of step too.
    if (k >= levels.size() || line.rfind(fmt::format("| {} |", levels[k]), 0) != 0) {
      stale.push_back(fmt::format("{}: the table's row {} should be Level{}'s: {}", page.string(), k + 1,
                                  k < levels.size() ? std::to_string(levels[k]) : std::string("no"), line));
      return stale;
    }
    ++k;
  }
  // Rows beyond the last level were caught in the loop, so a mismatch here means that the table
  // ends too early.
  if (k != levels.size()) stale.push_back(fmt::format("{}: the table has {} rows for {} levels", page.string(), k, levels.size()));
  if (Between(text, kMapsMarker, page.string()) != MapsSection(levels))
    stale.push_back(fmt::format("{}: the list of maps is not one a level, in order", page.string()));
  return stale;
}

}  // namespace report
