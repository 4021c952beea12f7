/*
 * Runs three scene components against a test engine: a text that follows the currency balance, a
 * pool of flying coins, and a camera that takes its aspect from a shared variable. The popup and
 * camera tests wire the component on an inactive object and then activate it, because creation is
 * when the references are read. The coin test loads a fixture scene instead and follows the coins
 * out of the pool and back.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "game/meta/currency.hpp"
#include "game/meta/currency_movement_handler.hpp"
#include "game/meta/currency_popup.hpp"
#include "game/services/camera_aspect_setter.hpp"
#include "tests/support/test_engine.hpp"

namespace GameAssets::Scripts::UI {
namespace {

TEST(CurrencyPopup, ShowsTheBalanceAtCreationAndEachChangeAtTheNextFrame) {
  engine::TestEngine t;
  Currency currency;
  currency.OnEnable();
  auto* text = engine::GameObject::Create("count")->AddComponent<engine::TextMesh>();
  auto* go = engine::GameObject::Create("popup");
  go->SetActive(false);
  auto* popup = go->AddComponent<CurrencyPopup>();
  popup->currency = &currency;
  popup->currencyText.reset(text);
  go->SetActive(true);
  EXPECT_EQ(text->text, "0") << "first start";
  currency.SetCurrency(-40);  // no event assets set: the counter does not need them
  // The text is still the old one within the same frame; the change shows only after Frames(1).
  EXPECT_EQ(text->text, "0");
  t.Frames(1);
  EXPECT_EQ(text->text, "-40");
  currency.AddCurrency(1290);
  t.Frames(1);
  // The award adds to the negative balance: -40 + 1290 = 1250.
  EXPECT_EQ(text->text, "1250");
}

// The handler of a fixture scene: a pool of 5 coins, the counter at (300, 800).
struct Coins {
  // Looks the handler up through the running engine, so a TestEngine has to exist before a Coins
  // is built.
  Coins() {
    engine::Engine::Get().scenes().LoadScene("screens_coins", engine::LoadSceneMode::Single);
    handler = engine::FindObjectOfType<CurrencyMovementHandler>();
  }
  // Pooled coins remain children of the handler and are merely inactive, so counting active
  // children gives the coins in flight.
  int Shown() const {
    int n = 0;
    for (engine::Transform* c : handler->transform().children()) n += c->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  CurrencyMovementHandler* handler = nullptr;
};

TEST(CurrencyMovementHandler, ShowsCoinsFromItsPoolAroundThePointAndTakesThemBackAfterTheFlight) {
  engine::TestEngine t;
  Coins c;
  ASSERT_NE(c.handler, nullptr);
  EXPECT_EQ(CurrencyMovementHandler::Instance(), c.handler);
  EXPECT_EQ(c.handler->coinsReady(), 5u);
  EXPECT_EQ(c.handler->targetPosition(), engine::Vector3(300, 800, 0));
  for (int none : {0, -3}) {
    c.handler->AddCoins({0, 0, 0}, none);
    EXPECT_EQ(c.Shown(), 0);
  }
  c.handler->AddCoins({10, 20, 0}, 3);
  EXPECT_EQ(c.Shown(), 3);
  for (engine::Transform* coin : c.handler->transform().children()) {
    if (!coin->gameObject().activeSelf()) continue;
    const engine::Vector3 p = UiPosition(coin->gameObject());
    // The scatter is horizontal only: x may differ by up to spread, while y must match the given
    // point exactly.
    EXPECT_LE(std::abs(p.x - 10), c.handler->spread);
    EXPECT_EQ(p.y, 20);
  }
  // Three of the five coins are already out, so a request for 9 gets the remaining 2 and the pool
  // stands at 0.
  c.handler->AddCoins({0, 0, 0}, 9);
  EXPECT_EQ(c.Shown(), 5) << "only the coins left";
  EXPECT_EQ(c.handler->coinsReady(), 0u);
  t.Seconds(0.7);
  EXPECT_EQ(c.Shown(), 0);
  EXPECT_EQ(c.handler->coinsReady(), 5u);
}

TEST(CameraAspectSetter, ImposesTheVariablesValueOnceAtCreation) {
  engine::TestEngine t;
  Relayworks::FloatVariable aspect;
  aspect.set_Value(0.5625f);
  auto* go = engine::GameObject::Create("camera");
  go->SetActive(false);
  auto* camera = go->AddComponent<engine::Camera>();
  go->AddComponent<CameraAspectSetter>()->aspect = &aspect;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(camera->aspect, 0.5625f);
  // A later change of the variable must not reach the camera, since the value is copied once at
  // creation.
  aspect.set_Value(2.0f);
  EXPECT_FLOAT_EQ(camera->aspect, 0.5625f);
}

}  // namespace
}  // namespace GameAssets::Scripts::UI
