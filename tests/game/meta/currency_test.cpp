/*
 * Checks the currency balance together with its three events and its copy in the preferences
 * store. A journal records each event as a line of text, and an extra subscriber adds what the
 * store holds at that moment, so a single list comparison proves both the values and the order of
 * raising and saving.
 */
#include "game/meta/currency.hpp"

#include <gtest/gtest.h>

#include "tests/game/flow/flow_test_support.hpp"
#include "tests/support/test_engine.hpp"

namespace GameAssets::Scripts {
namespace {

using sneakling_test::Journal;

// OnEnable loads the balance, so the engine must be running and any starting value stored before a
// Wallet is built. The events are attached first, so that anything raised while loading would show
// up in the journal.
struct Wallet {
  Journal journal;
  Currency currency;
  Wallet() {
    currency.onCurrencyChanged = sneakling_test::Int(journal, "changed");
    currency.onCurrencyChangedBy = sneakling_test::Int(journal, "changedBy");
    currency.onCurrencyReset = sneakling_test::Plain(journal, "reset");
    // Each event notes what the store holds at that moment.
    journal.subs.push_back(currency.onCurrencyChanged->AsValueObservable().Subscribe([this](const std::int32_t&) {
      journal.lines.push_back(fmt::format("stored {}", engine::Engine::Get().prefs().GetInt("currency", -1)));
    }));
    currency.OnEnable();
  }
};

TEST(Currency, AwardsTruncateTowardZeroAndRaiseDeltaThenBalanceThenStore) {
  // The product is cut toward zero: 1.5 x 3 = 4.5 adds 4, and 1.5 x -3 = -4.5 adds -4, where
  // rounding down would give -5.
  struct Case {
    float multiplier;
    int award, added;
  } cases[] = {{1, 10, 10}, {1.5f, 3, 4}, {1.5f, -3, -4}, {0.5f, 3, 1}, {0, 7, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(fmt::format("{} x {}", c.multiplier, c.award));
    engine::TestEngine t;
    t->prefs().SetInt("currency", 100);
    Wallet w;
    EXPECT_EQ(w.currency.CurrentCurrency(), 100);
    w.currency.SetMultiplier(c.multiplier);
    w.currency.AddCurrency(c.award);
    // The store still reads 100 while the balance event is being raised; the new value is written
    // afterwards.
    EXPECT_EQ(w.journal.lines, (std::vector<std::string>{fmt::format("changedBy {}", c.added),
                                                          fmt::format("changed {}", 100 + c.added), "stored 100"}));
    EXPECT_EQ(t->prefs().GetInt("currency"), 100 + c.added);
  }
}

TEST(Currency, ResetAndRaiseAndFirstStart) {
  engine::TestEngine t;
  Wallet w;
  EXPECT_EQ(w.currency.CurrentCurrency(), 0);
  EXPECT_TRUE(w.journal.lines.empty()) << "loading raises nothing";
  w.currency.SetCurrency(250);
  w.journal.Clear();
  w.currency.ResetCurrency();
  EXPECT_EQ(w.journal.lines, (std::vector<std::string>{"changed 0", "stored 250", "reset"}));
  EXPECT_EQ(t->prefs().GetInt("currency", -1), 0);
  // Store and memory now differ on purpose: the event must carry the 0 held in memory and leave
  // the 77 alone.
  t->prefs().SetInt("currency", 77);  // raising must not write the store
  w.journal.Clear();
  w.currency.RaiseCurrencyEvent();
  EXPECT_EQ(w.journal.lines, (std::vector<std::string>{"changed 0", "stored 77"}));
  EXPECT_EQ(t->prefs().GetInt("currency"), 77);
}

TEST(Currency, AReactionToTheDeltaIsNotLost) {
  engine::TestEngine t;
  Wallet w;
  auto sub = w.currency.onCurrencyChangedBy->AsValueObservable().Subscribe(
      [&](const std::int32_t&) { w.currency.SetCurrency(w.currency.CurrentCurrency() + 1000); });
  w.currency.AddCurrency(5);
  // The reaction adds 1000 while AddCurrency(5) is still running. Had AddCurrency worked out its
  // result before raising the delta and written it afterwards, the balance would end at 5.
  EXPECT_EQ(w.currency.CurrentCurrency(), 1005);
  sub.Dispose();
}

}  // namespace
}  // namespace GameAssets::Scripts
