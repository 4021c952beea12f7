/*
 * Keeps a balance in memory and mirrors it to the preferences store. Awards and resets both go
 * through SetCurrency, which updates the field, raises the change event and then writes the store.
 * Loading and re-announcing the balance write nothing back.
 */
#include "game/meta/currency.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "game/events/game_event.hpp"

namespace GameAssets::Scripts {

void Currency::OnEnable() { currentCurrency_ = engine::Engine::Get().prefs().GetInt(currencyKey, 0); }

void Currency::AddCurrency(int incrementAmount) {
  const float product = multiplier * static_cast<float>(incrementAmount);
  // With a multiplier of 1.5, an award of 3 gives 4.5 and adds 4.
  const int added = static_cast<int>(product);  // truncation toward zero
  if (onCurrencyChangedBy) onCurrencyChangedBy->Raise(added);
  // Read after the raise: a reaction may have changed the balance.
  SetCurrency(currentCurrency_ + added);
}

void Currency::SetCurrency(int currency) {
  currentCurrency_ = currency;
  if (onCurrencyChanged) onCurrencyChanged->Raise(currency);
  // Stores the field, not the parameter: if a listener sets another balance during the raise, that
  // newer value is the one kept.
  engine::Engine::Get().prefs().SetInt(currencyKey, currentCurrency_);
}

void Currency::ResetCurrency() {
  SetCurrency(0);
  if (onCurrencyReset) onCurrencyReset->Raise();
}

void Currency::RaiseCurrencyEvent() {
  if (onCurrencyChanged) onCurrencyChanged->Raise(currentCurrency_);
}

ENGINE_REFLECT(Currency, "Currency") {
  type.base<engine::Asset>()
      .ENGINE_FIELD(onCurrencyChanged)
      .ENGINE_FIELD(onCurrencyReset)
      .ENGINE_FIELD(onCurrencyChangedBy)
      .ENGINE_FIELD(multiplier)
      .ENGINE_METHOD(AddCurrency)
      .ENGINE_METHOD(SetCurrency)
      .ENGINE_METHOD(ResetCurrency)
      .ENGINE_METHOD(RaiseCurrencyEvent)
      .ENGINE_METHOD(SetMultiplier);
}

}  // namespace GameAssets::Scripts
