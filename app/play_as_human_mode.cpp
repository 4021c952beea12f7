// --play-as-human N --runs K [--seed S]: level N played K times by a person's thumb.
#include "app/mode_table.hpp"
#include "tools/human/human_runs.hpp"

namespace app {

extern const ModeEntry kPlayAsHumanMode{nullptr, opt::kPlayAsHuman, Headless::Either, {opt::kRuns, opt::kSeed}, nullptr,
                                 [](CommandLine& cl) {
                                   const LevelFlags& f = cl.levels;
                                   return RunLevelTool(f, false, [&] {
                                     return human::RunPlayAsHuman(cl.attempt.contentDir, f.human, f.runs, f.seed);
                                   });
                                 }};

}  // namespace app
