/*
 * Connects a balance to a text: Awake observes the value and Show writes each reported number as
 * plain digits. The observation is set up once, at creation, and stays with the asset that was
 * assigned then.
 */
#include "game/meta/currency_popup.hpp"

#include <fmt/format.h>

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/meta/currency.hpp"

namespace GameAssets::Scripts::UI {

void CurrencyPopup::Show(int balance) {
  if (currencyText) currencyText->text = fmt::format("{0}", balance);
}

void CurrencyPopup::Awake() {
  if (!currency) {
    engine::Log::Warning(fmt::format("CurrencyPopup on \"{}\": currency not set, nothing to show", gameObject().name()));
    // No subscription is made on this path, so a currency assigned later is not picked up and the
    // text keeps its content.
    return;
  }
  Currency* c = currency;
  // The observation reports the current value at once, which writes the first text.
  Keep(engine::rx::observe_every_value_changed<int>([c] {
         return c->CurrentCurrency();
       }).Subscribe([this](const int& balance) { Show(balance); }));
}

ENGINE_REFLECT(CurrencyPopup, "CurrencyPopup") {
  type.base<engine::Component>()
      .ENGINE_FIELD(currency)
      .ENGINE_FIELD(currencyText);
}

}  // namespace GameAssets::Scripts::UI
