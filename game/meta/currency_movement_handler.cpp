/*
 * Flies pooled coin objects from a collection point to a counter. Awake fills the queue with
 * inactive copies of the template, AddCoins takes coins from the front, and Fly moves each one to
 * the target and puts it at the back on arrival. The length of the queue therefore limits how many
 * more coins can take off.
 */
#include "game/meta/currency_movement_handler.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/tween/tweens.hpp"
#include "game/services/latest_instance.hpp"

namespace GameAssets::Scripts::UI {

engine::Vector3 UiPosition(const engine::GameObject& go) {
  if (auto* rect = go.GetComponent<engine::RectTransform>()) return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
  return go.transform().position();
}

void SetUiPosition(engine::GameObject& go, engine::Vector3 p) {
  if (auto* rect = go.GetComponent<engine::RectTransform>()) rect->anchoredPosition = {p.x, p.y};
  go.transform().set_position(p);
}

CurrencyMovementHandler* CurrencyMovementHandler::Instance() { return LatestInstance<CurrencyMovementHandler>::Get(); }

void CurrencyMovementHandler::Awake() {
  LatestInstance<CurrencyMovementHandler>::Set(this);
  // Read once at creation, so coins keep flying to this point even if the target moves later.
  // Without a target the destination stays (0, 0, 0).
  if (target) targetPosition_ = UiPosition(target->gameObject());
  if (!animatedCoinTemplate) {
    engine::Log::Warning(fmt::format("CurrencyMovementHandler on \"{}\": animatedCoinTemplate not set, no coins to show",
                                     gameObject().name()));
    return;
  }
  for (int i = 0; i < maxCoins; ++i) {
    engine::GameObject* coin = engine::Instantiate(*animatedCoinTemplate, &transform());
    coin->SetActive(false);
    coinsQueue_.emplace_back(coin);
  }
}

void CurrencyMovementHandler::AddCoins(engine::Vector3 collectedCoinPosition, int amount) {
  auto& random = engine::Engine::Get().random();
  for (int turn = 0; turn < amount; ++turn) {
    // With 3 coins ready and an amount of 5, three fly and two turns show nothing; the missing
    // coins are not made up later.
    if (coinsQueue_.empty()) continue;  // the turn still counts
    engine::Handle<engine::GameObject> coin = coinsQueue_.front();
    coinsQueue_.pop_front();
    // A handle whose coin has been destroyed is dropped here, so the pool shrinks by one.
    if (!coin) continue;
    coin->SetActive(true);
    engine::Vector3 at = collectedCoinPosition;
    // Only x is scattered: with a spread of 50, a burst at x = 200 starts between 150 and 250.
    at.x += random.Range(-spread, spread);
    SetUiPosition(*coin, at);
    Fly(*coin, at);
  }
}

void CurrencyMovementHandler::Fly(engine::GameObject& coin, engine::Vector3 from) {
  const float duration = engine::Engine::Get().random().Range(minAnimDuration, maxAnimDuration);
  // The tween outlives this call, so it holds a handle instead of the reference; a coin destroyed
  // in flight is then skipped by both callbacks.
  engine::Handle<engine::GameObject> handle(&coin);
  const engine::Vector3 to = targetPosition_;
  engine::tween::Float([] { return 0.0f; },
                       [handle, from, to](float t) {
                         // The t received here is already eased: halfway through the duration
                         // InQuad gives 0.25, a quarter of the path.
                         if (handle) SetUiPosition(*handle, from + (to - from) * t);
                       },
                       1.0f, duration)
      .SetEase(engine::Ease::InQuad)
      .SetTarget(coin)
      .OnComplete([this, handle] {
        if (!handle) return;
        handle->SetActive(false);
        coinsQueue_.push_back(handle);
      });
}

ENGINE_REFLECT(CurrencyMovementHandler, "CurrencyMovementHandler") {
  type.base<engine::Component>()
      .ENGINE_FIELD(animatedCoinTemplate)
      .ENGINE_FIELD(target)
      .ENGINE_FIELD(maxCoins).range(0, 1000)
      .ENGINE_FIELD(minAnimDuration).range(0, 60)
      .ENGINE_FIELD(maxAnimDuration).range(0, 60)
      .ENGINE_FIELD(spread)
      .method("AddCoins", engine::ValueKind::Int, [](CurrencyMovementHandler& h, const engine::Value& v) {
        // A hook passes one value: the burst then starts at the middle of the handler's space.
        h.AddCoins(engine::Vector3(0, 0, 0), engine::ValueTraits<int>::From(v));
      });
}

}  // namespace GameAssets::Scripts::UI
