// A runner that sets off after the baby announces itself: in the shipped levels with a
// mother (level 1) and a dog (level 5) that run at the steal, the yelp plays and the arrow
// at the screen's edge comes on in the frame the run starts, not before; the arrow is gone
// once the level is won.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/source.hpp"
#include "engine/ui/waypoint_indicator.hpp"
#include "game/chasers/basic_chaser.hpp"
#include "game/chasers/runner_cue.hpp"
#include "game/services/play_sound.hpp"
#include "tools/playback/walkthrough.hpp"
#include "tools/playback/walkthrough_player.hpp"
#include "tools/solver/level_session.hpp"

namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

TEST(RunnerCue, YelpsAndPointsWhenARunnerStartsAndNotBefore) {
  for (const int level : {1, 5}) {
    solver::LevelSession session(kContent, level);
    game::WalkthroughPlayer steps(session.engine(),
                                  game::LoadWalkthrough(kContent / "walkthroughs" / fmt::format("Level{}.json", level)));
    session.Start();
    int runs = 0, cued = 0, early = 0;
    while (!session.ended() && session.time() < 60) {
      session.Frame();
      for (RunnerCue* cue : session.engine().FindObjectsOfType<RunnerCue>()) {
        const bool running = cue->chaser && cue->chaser->ReadyToFollow();
        const bool arrow = cue->indicator && cue->indicator->enabled();
        const bool yelp = cue->sound && cue->sound->source && cue->sound->source->voiceCount() > 0;
        if (running && !cue->Cued()) ++runs;  // a run the cue missed this frame
        if (cue->Cued() && arrow && yelp) ++cued;
        if (!running && (arrow || yelp)) ++early;
      }
    }
    EXPECT_TRUE(session.won()) << "Level" << level;
    EXPECT_EQ(runs, 0) << "Level" << level << ": frames a runner ran uncued";
    EXPECT_GT(cued, 0) << "Level" << level << ": no frame with the arrow on and the yelp playing";
    EXPECT_EQ(early, 0) << "Level" << level << ": the cue came before the run";
    for (RunnerCue* cue : session.engine().FindObjectsOfType<RunnerCue>())
      EXPECT_FALSE(cue->indicator && cue->indicator->enabled()) << "Level" << level << ": the arrow outlived the win";
  }
}

}  // namespace
