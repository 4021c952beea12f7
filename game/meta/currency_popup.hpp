#pragma once
// The on-screen balance. It follows the balance by a per-frame check, not by the currency
// events, so every kind of change shows, a direct SetCurrency included.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"

namespace GameAssets::Scripts {
class Currency;
}

namespace GameAssets::Scripts::UI {

class CurrencyPopup : public engine::Component {
 public:
  void Awake() override;

  Currency* currency = nullptr;
  engine::Handle<engine::TextMesh> currencyText;

 private:
  void Show(int balance);
};

}  // namespace GameAssets::Scripts::UI
