#pragma once
// The soft currency: balance kept under "currency", a payout multiplier on every award,
// and an event for every change.
#include <cstdint>

#include "engine/core/asset.hpp"
#include "game/events/game_event.hpp"

namespace GameAssets::Scripts {


class Currency : public engine::Asset {
 public:
  static constexpr const char* currencyKey = "currency";

  // Loads the balance from the store; raises nothing.
  void OnEnable() override;

  // Adds multiplier x amount, truncated toward zero: changed-by (the delta), then
  // changed (the new balance), then stored.
  void AddCurrency(int incrementAmount);
  void SetCurrency(int currency);
  void ResetCurrency();
  void RaiseCurrencyEvent();

  float Multiplier() const { return multiplier; }
  void SetMultiplier(float value) { multiplier = value; }
  std::int32_t CurrentCurrency() const { return currentCurrency_; }

  Relayworks::IntGameEvent* onCurrencyChanged = nullptr;
  Relayworks::GameEventBase<>* onCurrencyReset = nullptr;
  Relayworks::IntGameEvent* onCurrencyChangedBy = nullptr;
  float multiplier = 1;

 private:
  std::int32_t currentCurrency_ = 0;
};

}  // namespace GameAssets::Scripts
