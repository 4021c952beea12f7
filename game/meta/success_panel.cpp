/*
 * Plays the win screen as a timed chain: title and starting bar, a timer that opens the zone
 * block, a tween that fills the bar, and a completion step that shows the buttons and, at the end
 * of a group, the unlock. The steps read the display index afresh through V, so it must not change
 * until the chain has ended. Past the last zone the chain is skipped and the buttons appear at
 * once.
 */
#include "game/meta/success_panel.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/log.hpp"
#include "engine/core/frame_streams.hpp"
#include "engine/tween/tweens.hpp"
#include "game/flow/game_configs.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_system.hpp"
#include "game/meta/zone_icons.hpp"
#include "game/services/haptic_controller.hpp"

namespace GameAssets::Scripts::UI {

namespace {
constexpr int kLevelsPerZone = 5;
constexpr int kZones = kZoneCount;
constexpr float kStep = 0.2f;

void SwitchOn(const engine::Handle<engine::GameObject>& go, bool on = true) {
  if (go) go->SetActive(on);
}
}  // namespace

int SuccessPanel::V() const { return gameLevelSystem ? gameLevelSystem->VirtualLevelIndexForUI() : 0; }

// Index 0 gives remainder 1 and 0.2; index 3 gives 0.8. Index 4 gives remainder 0, which here
// means a full group, so 1.0 is returned instead of an empty bar.
float SuccessPanel::EndFraction() const {
  const int r = (V() + 1) % kLevelsPerZone;  // sign of the dividend, as C++ does
  const float p = static_cast<float>(r) * kStep;
  return p == 0.0f ? 1.0f : p;
}

void SuccessPanel::ShowFraction(float x) {
  if (fillImage) fillImage->set_fillAmount(x);
  // The cast drops the fraction, so 0.456 shows as %45.
  if (percentageText) percentageText->text = fmt::format("%{0}", static_cast<int>(x * 100.0f));
}

void SuccessPanel::OnEnable() {
  // Lists left empty show the generated pictures of the four zones.
  const bool icons = zoneIcons.empty(), shadows = zoneShadowIcons.empty();
  // Both flags are taken before the loop; testing the lists inside it would stop the filling after
  // the first picture.
  for (int k = 0; k < kZoneCount; ++k) {
    if (icons) zoneIcons.push_back(ZoneIconRef(k, false));
    if (shadows) zoneShadowIcons.push_back(ZoneIconRef(k, true));
  }
  ShowTitle();
  if (V() >= kLevelsPerZone * kZones) {
    ShowButtons();
    return;
  }
  ShowFraction(EndFraction() - kStep);
  SetZoneIcon();
  Keep(engine::rx::timer(1.0).Subscribe([this](const engine::rx::Unit&) { ShowZoneProgress(); }));
}

void SuccessPanel::SetZoneIcon() {
  const int n = V() + 1;
  if (n > kLevelsPerZone * kZones) return;
  // Index 7 makes n = 8, and (8 - 1) / 5 = 1, the second zone. Subtracting 1 keeps the fifth level
  // of a group in its own zone.
  const int zone = (n - 1) / kLevelsPerZone;
  if (zoneIcon && zone < static_cast<int>(zoneShadowIcons.size())) zoneIcon->SetSprite(zoneShadowIcons[static_cast<std::size_t>(zone)]);
  SwitchOn(questionIcon);
}

void SuccessPanel::ShowZoneProgress() {
  SwitchOn(zoneContainer);
  const float p = EndFraction();
  const float duration = gameConfigs ? gameConfigs->ZoneProgressDuration() : 1.0f;
  if (!gameConfigs)
    engine::Log::Warning(fmt::format("SuccessPanel on \"{}\": gameConfigs not set, the bar fills in 1 s", gameObject().name()));
  // The same start that OnEnable showed, so the bar does not jump: for p = 0.4 it fills from 0.2.
  const float from = p - kStep;
  engine::tween::Float([from] { return from; }, [this](float x) { ShowFraction(x); }, p, duration)
      .SetDelay(0.5f)
      .SetTarget(gameObject())
      .OnComplete([this] { OnProgressCompleted(); });
}

void SuccessPanel::OnProgressCompleted() {
  ShowButtons();
  if ((V() + 1) % kLevelsPerZone == 0) OnNewZoneUnlocked();
}

void SuccessPanel::ShowTitle() {
  if (!titleText) return;
  // A missing level system, no current level or a level of another type all leave this null, and
  // the title falls back to stolenTitle.
  const auto* level = gameLevelSystem ? dynamic_cast<const NookGame::GameLevel*>(gameLevelSystem->Current()) : nullptr;
  titleText->text = level && level->IsChainReaction() ? chainTitle : stolenTitle;
}

void SuccessPanel::OnNewZoneUnlocked() {
  const int v = V();
  // Indexes 4, 9 and 14 give the ordinary line; index 19 makes 20 >= 20 and gives the closing one.
  if (zoneUnlockedText) zoneUnlockedText->text = v + 1 >= kLevelsPerZone * kZones ? allZonesLine : zoneUnlockedLine;
  SwitchOn(zoneUnlocked);
  if (v >= 0 && v < kLevelsPerZone * kZones) {
    // Index 9 gives 9 / 5 = 1, the zone whose silhouette SetZoneIcon chose, so the full picture
    // replaces its own shadow.
    const auto zone = static_cast<std::size_t>(v / kLevelsPerZone);
    if (zoneIcon && zone < zoneIcons.size()) zoneIcon->SetSprite(zoneIcons[zone]);
    SwitchOn(questionIcon, false);
  }
  SwitchOn(UIConfetti);
  if (auto* haptics = HapticController::Instance()) haptics->Haptic(engine::HapticKind::Success);
}

void SuccessPanel::ShowButtons() {
  SwitchOn(continueButton);
  SwitchOn(buttonContainer);
}

ENGINE_REFLECT(SuccessPanel, "SuccessPanel") {
  type.base<engine::Component>()
      .ENGINE_FIELD(zoneContainer)
      .ENGINE_FIELD(gameLevelSystem)
      .ENGINE_FIELD(fillImage)
      .ENGINE_FIELD(gameConfigs)
      .ENGINE_FIELD(percentageText)
      .ENGINE_FIELD(continueButton)
      .ENGINE_FIELD(buttonContainer)
      .ENGINE_FIELD(zoneUnlocked)
      .ENGINE_FIELD(zoneIcon)
      .ENGINE_FIELD(zoneIcons)
      .ENGINE_FIELD(zoneShadowIcons)
      .ENGINE_FIELD(questionIcon)
      .ENGINE_FIELD(UIConfetti)
      .ENGINE_FIELD(titleText)
      .ENGINE_FIELD(zoneUnlockedText)
      .ENGINE_FIELD(stolenTitle)
      .ENGINE_FIELD(chainTitle)
      .ENGINE_FIELD(zoneUnlockedLine)
      .ENGINE_FIELD(allZonesLine);
}

}  // namespace GameAssets::Scripts::UI
