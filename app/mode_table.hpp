#pragma once
// The executable's modes, in one table: which option picks each mode, which options it reads,
// what it needs before it starts and how it runs. The refusals (an option a mode would ignore,
// two modes at once) and the dispatch are read from it; every mode is a file of app/ that
// defines its entry (extern, as app/mode_table.cpp lists it).
#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace app {

// Whether a mode runs with --headless, without it, or either way.
enum class Headless { Either, Only, Never };

struct ModeEntry {
  const char* name;     // as a refusal names it ("the headless game"); nullptr: the trigger
  const char* trigger;  // the option that picks it; nullptr for the game itself
  Headless headless = Headless::Either;
  std::vector<const char*> takes;  // options it reads besides its trigger, --content and --log
  // Empty when the command line has what the mode needs before it starts; else what is missing.
  std::string (*needs)(const CommandLine&) = nullptr;
  int (*run)(CommandLine&) = nullptr;
  // Picked by its trigger only when this holds too (a --scene other than the game's).
  bool (*picks)(const CommandLine&) = nullptr;
};

const char* NameOf(const ModeEntry& mode);

// Every mode, the first whose trigger is given winning.
const std::vector<const ModeEntry*>& Modes();

// The mode a parsed command line asks for.
const ModeEntry& ChooseMode(const CommandLine& cl);

// Empty when every option given is one the mode reads and it has what it needs; else one
// line saying what is wrong and what to do instead.
std::string Refusal(const ModeEntry& mode, const CommandLine& cl);

}  // namespace app
