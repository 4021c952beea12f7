// A component's subscriptions end with it: those made in OnEnable at OnDisable, the others
// when the component is destroyed, alone or with its object.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/frame_streams.hpp"
#include "engine/core/game_object.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

enum class Made { InOnEnable, InStart };

// Counts its per-frame callbacks the way the game's components subscribe. The callback
// reads only what it captured, so that a call after the destructor shows as a failure
// without the sanitizers too.
struct TickProbe : Component {
  TickProbe(Made m, int* t) : made(m), ticks(t) {}
  Made made;
  int* ticks;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  void OnEnable() override {
    if (made == Made::InOnEnable) Subscribe();
  }
  void Start() override {
    if (made == Made::InStart) Subscribe();
  }
  void Subscribe() {
    Keep(rx::every_update().Subscribe([ticks = ticks, alive = alive](const rx::Unit&) {
      EXPECT_TRUE(*alive) << "a per-frame callback ran after its component's destructor";
      ++*ticks;
    }));
  }
  ~TickProbe() override { *alive = false; }
};

struct Case {
  const char* name;
  Made made;
  std::function<void(GameObject&, TickProbe&)> act;
  int ticksPerFrameAfter;
};

void TwoObjectRounds(GameObject& go, TickProbe&) {
  for (int i = 0; i < 2; ++i) {
    go.SetActive(false);
    go.SetActive(true);
  }
}
void TwoComponentRounds(GameObject&, TickProbe& p) {
  for (int i = 0; i < 2; ++i) {
    p.set_enabled(false);
    p.set_enabled(true);
  }
}

const Case kCases[] = {
    {"made in OnEnable, the component alone destroyed", Made::InOnEnable, [](GameObject&, TickProbe& p) { Destroy(&p); }, 0},
    {"made in OnEnable, the object destroyed", Made::InOnEnable, [](GameObject& go, TickProbe&) { Destroy(&go); }, 0},
    {"made in OnEnable, two object enable rounds", Made::InOnEnable, TwoObjectRounds, 1},
    {"made in OnEnable, two component enable rounds", Made::InOnEnable, TwoComponentRounds, 1},
    {"made in OnEnable, the object switched off", Made::InOnEnable, [](GameObject& go, TickProbe&) { go.SetActive(false); }, 0},
    {"made in OnEnable, the component switched off", Made::InOnEnable, [](GameObject&, TickProbe& p) { p.set_enabled(false); }, 0},
    {"made in Start, the component alone destroyed", Made::InStart, [](GameObject&, TickProbe& p) { Destroy(&p); }, 0},
    {"made in Start, the object switched off", Made::InStart, [](GameObject& go, TickProbe&) { go.SetActive(false); }, 1},
    {"made in Start, two object enable rounds", Made::InStart, TwoObjectRounds, 1},
};

TEST(Keep, ASubscriptionEndsWithItsComponentOrItsEnable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    GameObject* go = GameObject::Create("owner");
    int ticks = 0;
    auto* probe = go->AddComponent<TickProbe>(c.made, &ticks);
    t.Frames(2);
    ASSERT_EQ(ticks, 2) << "one call a frame before";
    c.act(*go, *probe);
    t.Frames(1);  // a destroy happens at the end of this frame
    const int atAct = ticks;
    t.Frames(3);
    EXPECT_EQ(ticks - atAct, 3 * c.ticksPerFrameAfter);
  }
}

// A component destroyed already keeps nothing: the subscription ends at once.
struct LateKeeper : Component {
  bool Ended(rx::Disposable d) { return Keep(d).disposed(); }
};

TEST(Keep, AfterTheComponentIsDestroyedEndsAtOnce) {
  TestEngine t;
  GameObject* go = GameObject::Create("owner");
  auto* keeper = go->AddComponent<LateKeeper>();
  bool ended = false;
  keeper->OnDestroyed([&] { ended = keeper->Ended(rx::Disposable::Create([] {})); });
  Destroy(keeper);
  t.Frames(1);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace engine
