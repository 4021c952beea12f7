/*
 * Turns a parsed command line into one mode or into a refusal. ChooseMode walks the table and
 * takes the first entry whose trigger, extra condition and headless setting agree. Refusal then
 * holds the given options against that entry, and Hint searches the same table to say where a
 * stray option belongs. Order in the table is therefore a rule: an entry without a trigger can
 * match any command line, so the game's own entries stand last.
 */
#include "app/mode_table.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace app {

// The modes, each defined in its own file.
extern const ModeEntry kCheckLevelsMode, kBuildLevelsMode, kSolveMode, kLevelReportMode, kGenerateMode, kMapMode,
    kPlayAsHumanMode, kPoseSheetMode, kWalkthroughMode, kHeadlessReplayMode, kWindowedReplayMode, kRecordMode,
    kHeadlessSceneMode, kSceneWindowMode, kHeadlessGameMode, kGameWindowMode;

// Built on the first call and holding addresses only, so it does not depend on the order in which
// the other files' entries are initialized.
const std::vector<const ModeEntry*>& Modes() {
  static const std::vector<const ModeEntry*> kModes = {
      &kCheckLevelsMode, &kBuildLevelsMode, &kSolveMode, &kLevelReportMode, &kGenerateMode, &kMapMode,
      &kPlayAsHumanMode, &kPoseSheetMode, &kWalkthroughMode, &kHeadlessReplayMode, &kWindowedReplayMode, &kRecordMode,
      &kHeadlessSceneMode, &kSceneWindowMode, &kHeadlessGameMode, &kGameWindowMode};
  return kModes;
}

const char* NameOf(const ModeEntry& m) { return m.name ? m.name : m.trigger; }

namespace {

// Comparing the pointers first makes two null triggers equal and keeps null away from strcmp.
bool Same(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

bool Reads(const ModeEntry& m, const std::string& option) {
  if (m.trigger && option == m.trigger) return true;
  return std::any_of(m.takes.begin(), m.takes.end(), [&](const char* t) { return option == t; });
}

// For Only the first comparison is true and must equal headless; for Never it is false, so the
// mode fits when headless is false.
bool Fits(const ModeEntry& m, bool headless) {
  return m.headless == Headless::Either || (m.headless == Headless::Only) == headless;
}

bool PicksTrigger(const std::string& option) {
  return std::any_of(Modes().begin(), Modes().end(), [&](const ModeEntry* m) { return m->trigger && option == m->trigger; });
}

// What to do with an option the chosen mode does not read.
std::string Hint(const ModeEntry& chosen, const CommandLine& cl, const std::string& option) {
  if (PicksTrigger(option)) return "it picks a mode of its own; give one mode at a time";
  if (const char* hint = OptionHint(option)) return hint;
  // The same mode in a window reads it.
  if (cl.headless)
    for (const ModeEntry* m : Modes())
      if (m != &chosen && Same(m->trigger, chosen.trigger) && Fits(*m, false) && Reads(*m, option))
        return "it is for a window: drop --headless (SDL_VIDEODRIVER=offscreen needs no display)";
  // Modes that share a name, such as two with the same trigger and no name of their own, are
  // listed once.
  std::vector<std::string> readers;
  for (const ModeEntry* m : Modes())
    if (Reads(*m, option) && std::find(readers.begin(), readers.end(), NameOf(*m)) == readers.end())
      readers.push_back(NameOf(*m));
  if (readers.empty()) return "drop it";
  std::string list = readers.front();
  // Three readers A, B and C become "A, B and C": i = 1 adds a comma, i = 2 is the last and adds
  // "and".
  for (std::size_t i = 1; i < readers.size(); ++i) list += (i + 1 == readers.size() ? " and " : ", ") + readers[i];
  return "it is for " + list;
}

}  // namespace

const ModeEntry& ChooseMode(const CommandLine& cl) {
  for (const ModeEntry* m : Modes()) {
    if (m->trigger && !cl.Has(m->trigger)) continue;
    if (m->picks && !m->picks(cl)) continue;
    if (!Fits(*m, cl.headless)) continue;
    return *m;
  }
  // Reached when no entry matched; the game is the answer in either case.
  return cl.headless ? kHeadlessGameMode : kGameWindowMode;
}

// Reports one problem at a time: what the mode lacks comes first, then the first unread option in
// the order of cl.given.
std::string Refusal(const ModeEntry& mode, const CommandLine& cl) {
  if (mode.needs)
    if (std::string missing = mode.needs(cl); !missing.empty()) return missing;
  for (const std::string& option : cl.given) {
    if (option == opt::kContent || option == opt::kLog || Reads(mode, option)) continue;
    return fmt::format("{} does nothing in {}: {}", option, NameOf(mode), Hint(mode, cl, option));
  }
  if (cl.Has(opt::kScreenshot) && !cl.Has(opt::kFrames))
    return "--screenshot needs --frames N: the picture is of the last of N frames";
  return {};
}

}  // namespace app
