/*
 * Searches for a level by trying seeds in a row: a layout is drawn from the seed, written into a
 * scratch copy of the content and put through one check after another, until a try passes them all
 * or the tries run out. A bad request or an unreadable zone is refused before that copy is made.
 * The candidates share one file name in the copy, so a new try overwrites the one before it. A try
 * stops at its first failed check, which becomes one line of the result's rejections.
 */
#include "tools/generator/generator.hpp"

#include <fmt/format.h>

#include <chrono>
#include <fstream>

#include "engine/core/load_context.hpp"
#include "tools/generator/layout.hpp"
#include "tools/generator/zone_kit.hpp"
#include "tools/levels/level_file.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/playback/walkthrough_level_check.hpp"
#include "tools/report/chaser_approach.hpp"
#include "tools/report/thumb_run.hpp"
#include "tools/playback/walkthrough_scratch_dir.hpp"
#include "tools/solver/solver.hpp"

namespace generator {

using nlohmann::json;

// The centre drops by 0.65/9 a step, and the clamps cut the band at both ends: difficulty 1 gives
// 0.83 to 1.00 (not 1.07), difficulty 10 gives 0.25 (not 0.18) to 0.42.
Band BandFor(int difficulty) {
  const double centre = 0.95 - (0.65 / 9.0) * (difficulty - 1);
  return {std::max(kFloorWinRate, centre - 0.12), std::min(1.0, centre + 0.12)};
}

namespace {

// Recurses so that a whole value stays on one line with a space after commas and colons, as in
// {"at": [1, 2.5]}. Keys go through dump() to be quoted and escaped.
std::string Compact(const nlohmann::ordered_json& j) {
  if (j.is_object()) {
    std::string s = "{";
    for (auto it = j.begin(); it != j.end(); ++it) s += fmt::format("{}{}: {}", it == j.begin() ? "" : ", ", nlohmann::json(it.key()).dump(), Compact(*it));
    return s + "}";
  }
  if (j.is_array()) {
    std::string s = "[";
    for (std::size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + Compact(j[i]);
    return s + "]";
  }
  return j.dump();
}

// The solver explains every margin it tried; a rejection keeps the first and last lines.
std::string Gist(const std::string& why) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < why.size()) {
    // Without a newline find gives npos, so min ends the last line at the end of the text. A line
    // of spaces alone has its first other character at or past end and is dropped.
    const std::size_t end = std::min(why.find('\n', at), why.size());
    const std::size_t text = why.find_first_not_of(' ', at);
    if (text < end) lines.push_back(why.substr(text, end - text));
    at = end + 1;
  }
  // The first line is taken as the heading and is not counted as a way tried: a heading and five
  // lines read "5 ways tried". With fewer than two lines there is nothing to shorten.
  if (lines.size() < 2) return why;
  std::string last = lines.back();
  if (last.size() > 200) last = last.substr(0, 200) + "...";
  return fmt::format("{} ({} ways tried; the last: {})", lines.front(), lines.size() - 1, last);
}

std::string Refuse(const Request& r, const Band& band) {
  if (r.difficulty < kMinDifficulty || r.difficulty > kMaxDifficulty)
    return fmt::format("difficulty {} is out of range: expected {} (the gentlest) to {} (the hardest)", r.difficulty,
                       kMinDifficulty, kMaxDifficulty);
  // Written as a negated <= so that a NaN bound, which fails every comparison, is refused too.
  if (!(band.min <= band.max) || band.min < 0 || band.max > 1)
    return fmt::format("the band of win rates {:.2f} to {:.2f} holds no win rate: expected 0 <= min <= max <= 1", band.min,
                       band.max);
  if (band.max < kFloorWinRate)
    return fmt::format("the band of win rates {:.2f} to {:.2f} lies under {:.2f}, the least any level must be won; "
                       "expected a band reaching {:.2f} or more",
                       band.min, band.max, kFloorWinRate, kFloorWinRate);
  if (r.tries < 1) return fmt::format("{} tries: expected 1 or more", r.tries);
  return {};
}

// A scratch copy of the content in which the candidate is the level after the last one.
struct Workbench {
  // Must stay declared before dir: members are initialised in this order, and dir is built from
  // the scratch path.
  playback::ScratchDir scratch{"generate"};
  std::filesystem::path dir = scratch.path() / "content";
  int level = 0;
  explicit Workbench(const std::filesystem::path& content) {
    std::filesystem::copy(content, dir, std::filesystem::copy_options::recursive);
    level = static_cast<int>(levels::ListLevels(dir).size()) + 1;
  }
  std::filesystem::path File() const { return dir / "levels" / fmt::format("Level{}.json", level); }
};

}  // namespace

std::string LevelText(const nlohmann::ordered_json& level) {
  std::string s = "{\n";
  std::size_t n = 0;
  for (auto it = level.begin(); it != level.end(); ++it, ++n) {
    s += fmt::format(" {}: ", nlohmann::json(it.key()).dump());
    const nlohmann::ordered_json& v = *it;
    // Lists of objects, such as furniture, get a line per element. Other values, among them
    // coordinate pairs and empty lists, go through Compact on the key's own line.
    if (v.is_array() && !v.empty() && v[0].is_object()) {
      s += "[\n";
      for (std::size_t i = 0; i < v.size(); ++i) s += fmt::format("  {}{}\n", Compact(v[i]), i + 1 < v.size() ? "," : "");
      s += " ]";
    } else {
      s += Compact(v);
    }
    s += n + 1 < level.size() ? ",\n" : "\n";
  }
  return s + "}\n";
}

Result Generate(const Request& request) {
  const auto started = std::chrono::steady_clock::now();
  Result out;
  // Worked out before the difficulty is checked, which is harmless: Refuse looks at the difficulty
  // first and its message wins.
  const Band band = request.band.value_or(BandFor(request.difficulty));
  out.refusal = Refuse(request, band);
  if (!out.refusal.empty()) return out;
  ZoneKit kit;
  try {
    kit = ReadZoneKit(request.contentDir, request.zone);
  } catch (const engine::ContentError& e) {
    out.refusal = e.what();
    return out;
  }

  Workbench bench(request.contentDir);
  std::uint64_t seed = request.seed;
  // Seeds in a row: a try's seed given to --seed remakes that try alone.
  for (int t = 0; t < request.tries && !out.accepted; ++t, ++seed) {
    const Proposal p = Propose(kit, request.difficulty, seed);
    const std::string text = LevelText(p.level);
    auto reject = [&](const std::string& why) {
      out.rejected.push_back(fmt::format("seed {} ({}): {}", seed, p.shape, why));
    };
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before WriteLevels runs on the folder.
    std::ofstream(bench.File()) << text;
    try {
      levels::WriteLevels(bench.dir);
    } catch (const engine::ContentError& e) {
      reject(e.what());
      continue;
    }
    if (std::string problem = playback::CheckLevel(bench.dir, bench.level); !problem.empty()) {
      reject(problem);
      continue;
    }
    // A straight run is one attempt; the solver is many.
    if (request.difficulty > kMinDifficulty) {
      // Difficulty 1 skips this run, since its levels are marked as breathers that a straight run
      // may win.
      const report::ThumbResult straight = report::RunThumb(bench.dir, bench.level, 0);
      if (straight.won) {
        reject("a straight run at the toy and back wins: it asks nothing of the player");
        continue;
      }
      if (!straight.ended) {
        reject(fmt::format("a straight run is neither caught nor done after {:.0f} s: a player would be stuck", straight.seconds));
        continue;
      }
    }
    // A few seconds of approaches; the solver takes longer.
    if (const report::BearingSweep sweep = report::SweepBearings(bench.dir, bench.level); !sweep.unwarned.empty()) {
      reject("a baby walking at a chaser's hands is caught with no warning (" + sweep.unwarned.front() + ")");
      continue;
    }
    const solver::SolveResult solved = solver::Solve(bench.dir, bench.level);
    if (!solved.solved) {
      reject("the solver finds no win: " + Gist(solved.why));
      continue;
    }
    // Every shipped walkthrough is proved again in each CI run; a level that takes the solver
    // hundreds of attempts would cost minutes there.
    if (solved.simulations > kMaxSimulations) {
      // The limit itself passes: 80 attempts are kept, 81 are turned down.
      reject(fmt::format("the solver needed {} attempts to win it, more than the {} a shipped level may cost the tests",
                         solved.simulations, kMaxSimulations));
      continue;
    }
    if (request.judge) {
      const double rate = request.judge(bench.dir, bench.level);
      // Both ends of the band count as inside. Without a judge this step is skipped and winRate
      // stays empty.
      if (rate < band.min || rate > band.max) {
        reject(fmt::format("a human-like player wins {:.0f}%, outside {:.0f}% to {:.0f}%", rate * 100, band.min * 100,
                           band.max * 100));
        continue;
      }
      out.winRate = rate;
    }
    out.accepted = true;
    out.text = text;
    // Copied here because the loop still steps seed once more before it sees that a try was
    // accepted.
    out.seed = seed;
    out.shape = p.shape;
    out.asks = p.asks;
  }
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return out;
}

}  // namespace generator
