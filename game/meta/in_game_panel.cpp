/*
 * Writes the level number and switches the joystick off when an attempt ends. The end events are
 * joined into one subscription at creation, while the text is refreshed on each enabling, so it
 * follows the display index only at those moments.
 */
#include "game/meta/in_game_panel.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/flow/level_system.hpp"
#include "game/services/latest_instance.hpp"

namespace GameAssets::Scripts::UI {

InGamePanel* InGamePanel::Instance() { return LatestInstance<InGamePanel>::Get(); }

// Kept for the panel's life, not its enable: a panel switched off still takes the
// joystick away at the finish or a catch.
void InGamePanel::Awake() {
  std::vector<engine::rx::Observable<engine::rx::Unit>> ends;
  if (onReachedFinish) ends.push_back(onReachedFinish->AsObservable());
  if (onCaught) ends.push_back(onCaught->AsObservable());
  // Either event may be unset; with neither, there is nothing to merge and the joystick is left
  // alone.
  if (!ends.empty())
    Keep(engine::rx::merge(std::move(ends)).Subscribe([this](const engine::rx::Unit&) {
      if (joystick) joystick->gameObject().SetActive(false);
    }));
}

void InGamePanel::OnEnable() {
  LatestInstance<InGamePanel>::Set(this);
  // The index is 0-based: 0 shows "Level 1", and so does a missing level system.
  const int v = gameLevelSystem ? gameLevelSystem->VirtualLevelIndexForUI() : 0;
  if (levelText) levelText->text = fmt::format("Level {0}", v + 1);
}

ENGINE_REFLECT(InGamePanel, "InGamePanel") {
  type.base<engine::Component>()
      .ENGINE_FIELD(levelText)
      .ENGINE_FIELD(gameLevelSystem)
      .ENGINE_FIELD(joystick)
      .ENGINE_FIELD(onReachedFinish)
      .ENGINE_FIELD(onCaught);
}

}  // namespace GameAssets::Scripts::UI
