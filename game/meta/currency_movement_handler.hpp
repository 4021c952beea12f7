#pragma once
// The burst of coin pictures where coins were collected. Coins come from a pool made when
// the handler is created; each flies to the counter and goes back into the pool.
//
// Positions are in the handler's UI space (reference pixels, as a RectTransform's
// anchoredPosition): the coins, their template and the target sit under the same canvas.
#include <deque>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/canvas.hpp"

namespace GameAssets::Scripts::UI {

class CurrencyMovementHandler : public engine::Component {
 public:
  // The handler most recently created in this engine.
  static CurrencyMovementHandler* Instance();

  void Awake() override;

  // Shows up to `amount` coins around `collectedCoinPosition`; changes no balance.
  void AddCoins(engine::Vector3 collectedCoinPosition, int amount);

  engine::Handle<engine::GameObject> animatedCoinTemplate;
  engine::Handle<engine::RectTransform> target;
  int maxCoins = 100;
  float minAnimDuration = 0.65f;
  float maxAnimDuration = 0.65f;
  float spread = 50;

  std::size_t coinsReady() const { return coinsQueue_.size(); }
  engine::Vector3 targetPosition() const { return targetPosition_; }

 private:
  void Fly(engine::GameObject& coin, engine::Vector3 from);

  std::deque<engine::Handle<engine::GameObject>> coinsQueue_;
  engine::Vector3 targetPosition_{0, 0, 0};
};

// The position of a UI object in its canvas space, and placing it there.
engine::Vector3 UiPosition(const engine::GameObject& go);
void SetUiPosition(engine::GameObject& go, engine::Vector3 p);

}  // namespace GameAssets::Scripts::UI
