// A call that frees its own owner: a hook, event, stream or timer whose callback replaces
// the scene its owner lives in. The owner must stay whole until the call is over, inside
// a frame and outside one (a test or a tool clicking a button between frames). Under the
// sanitizers a fault here is a use-after-free, so this test earns its keep there.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/events/game_event.hpp"
#include "game/flow/level_loader.hpp"
#include "game/services/event_raisers.hpp"
#include "tests/support/test_engine.hpp"

namespace NookFramework {
namespace {

const std::string kContent = std::string(SNEAKLING_FIXTURES_DIR) + "/flow_content";

void ReplaceGame() { engine::Engine::Get().scenes().LoadScene(LevelLoader::kPersistentScene, engine::LoadSceneMode::Single); }

// A component that owns a stream, as the game's components own theirs.
class StreamOwner : public engine::Component {
 public:
  engine::rx::Subject<int> changed;
};

// What a case builds in the open "Game" scene: the call to make, and a callback wired
// after the destructive one on the same list, which must still be reached (or, for a
// timer, nothing after).
struct Built {
  std::function<void()> call;
};

struct Case {
  const char* name;
  std::function<Built(engine::GameObject& owner, int& after)> build;
};

const Case kCases[] = {
    {"button loading the next level",
     [](engine::GameObject& owner, int& after) {
       auto* loader = static_cast<LevelLoader*>(
           engine::Engine::Get().assets().Add("test/LevelLoader", std::make_unique<LevelLoader>()));
       auto* button = owner.AddComponent<engine::Button>();
       engine::PersistentCall call;
       call.target = loader;
       call.targetType = engine::TypeOf<LevelLoader>();
       call.method = call.targetType->FindMethod("LoadNextLevel");
       button->onClick.AddPersistentCall(call);
       button->onClick.AddListener([&after] { ++after; });
       return Built{[button] { button->Click(); }};
     }},
    {"a listener destroying itself",
     [](engine::GameObject& owner, int& after) {
       auto* button = owner.AddComponent<engine::Button>();
       button->onClick.AddListener(ReplaceGame);
       button->onClick.AddListener([&after] { ++after; });
       return Built{[button] { button->onClick.Invoke(); }};
     }},
    {"a raiser destroying its object",
     [](engine::GameObject& owner, int& after) {
       auto* raiser = owner.AddComponent<GameEventRaiser>();
       auto* event = static_cast<Relayworks::GameEvent*>(
           engine::Engine::Get().assets().Add("test/Raised", std::make_unique<Relayworks::GameEvent>()));
       event->AddListener(Relayworks::Action(ReplaceGame));
       raiser->onHappened.AddListener([event] { event->Raise(); });
       raiser->onHappened.AddListener([&after] { ++after; });
       return Built{[raiser] { raiser->Raise(); }};
     }},
    {"a stream whose subscriber destroys its owner",
     [](engine::GameObject& owner, int& after) {
       auto* streams = owner.AddComponent<StreamOwner>();
       streams->changed.Subscribe([](const int&) { ReplaceGame(); });
       streams->changed.Subscribe([&after](const int&) { ++after; });
       return Built{[streams] { streams->changed.OnNext(1); }};
     }},
    {"a timer destroying its scene",
     [](engine::GameObject&, int& after) {
       return Built{[&after] {
         engine::Engine::Get().Schedule(0, [&after] {
           ReplaceGame();
           ++after;
         });
       }};
     }},
};

class TeardownInCall : public testing::TestWithParam<std::tuple<std::size_t, bool>> {};

TEST_P(TeardownInCall, TheOwnerOutlivesTheCallAndTheSceneIsReplacedAfterIt) {
  const Case& c = kCases[std::get<0>(GetParam())];
  const bool insideFrame = std::get<1>(GetParam());
  SCOPED_TRACE(fmt::format("{}, {} a frame", c.name, insideFrame ? "inside" : "outside"));
  engine::TestEngine eng(kContent);
  engine::Scene* game = eng->scenes().LoadScene(LevelLoader::kPersistentScene);
  ASSERT_NE(game, nullptr);
  const int before = game->handle();
  auto* owner = engine::GameObject::Create("Owner", game);
  int after = 0;
  Built built = c.build(*owner, after);
  bool done = false;
  if (insideFrame) {
    eng->AddSystem(engine::Phase::Input, 0, [&] {
      if (!std::exchange(done, true)) built.call();
    });
  } else {
    built.call();
  }
  eng.Frames(3);
  EXPECT_EQ(after, 1) << "the callback after the destructive one";
  engine::Scene* now = eng->scenes().GetSceneByName(LevelLoader::kPersistentScene);
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now->handle(), before) << "the scene was replaced";
  EXPECT_EQ(eng->FindGameObject("Owner"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeardownInCall,
                         testing::Combine(testing::Range<std::size_t>(0, std::size(kCases)), testing::Bool()),
                         [](const auto& param) {
                           std::string name = kCases[std::get<0>(param.param)].name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name + (std::get<1>(param.param) ? "_inside_a_frame" : "_outside_a_frame");
                         });

}  // namespace
}  // namespace NookFramework
