#pragma once
// One round of the content fuzzer: the game as a player starts it, on a damaged copy of
// the content, or a walkthrough or recording read as the tools read them. A round ends
// clean, with the loader's content error, or with a finding: any other exception. Crashes
// and undefined behaviour end the process itself (the sanitizer build reports them).
#include <filesystem>
#include <string>

namespace fuzz {

struct RoundResult {
  enum class Kind { Clean, ContentError, Finding };
  Kind kind = Kind::Clean;
  std::string message;
};

// Opens "Game" on level `level` of `contentDir` (level 0: whatever the store says), plays
// `frames` frames with a finger that starts the attempt and steers, and reports.
RoundResult PlayLevel(const std::filesystem::path& contentDir, int level, int frames);
// Reads a walkthrough file, then a recording file, as the tool modes do.
RoundResult ReadWalkthrough(const std::filesystem::path& file);
RoundResult ReadRecording(const std::filesystem::path& file);

// A kept input that once broke a round: the files of `caseDir` laid over a copy of
// `contentDir` made at `workDir`, and its case.json {"run": "level", "walkthrough" or
// "recording", "level": n, "file": the damaged file, "expect": part of the message}.
// Returns what went wrong; empty when the round ends in the expected content error.
std::string ReplayCase(const std::filesystem::path& caseDir, const std::filesystem::path& contentDir,
                       const std::filesystem::path& workDir);

// Copies `from` (a content folder) to `to`, replacing what was there.
void CopyContent(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace fuzz
