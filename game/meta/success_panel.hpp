#pragma once
// The win screen: the zone progress bar, one fifth per level through groups of five
// display levels, the zone unlock at the end of each group (icon, confetti, success
// haptic), and only then the continue button. Four zones; none from level 21 on. The title
// says what the level asked for (a theft or a chain reaction); after the last zone the
// unlock line says that every zone is done and the game goes round again.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"

namespace NookGame {
class GameLevelSystem;
}
namespace GameAssets::Scripts {
class GameConfigs;
}

namespace GameAssets::Scripts::UI {

class SuccessPanel : public engine::Component {
 public:
  // Shows the start of the bar, then after 1 s the block, then after 0.5 s more the fill.
  void OnEnable() override;

  engine::Handle<engine::GameObject> zoneContainer;
  NookGame::GameLevelSystem* gameLevelSystem = nullptr;
  engine::Handle<engine::Image> fillImage;
  GameConfigs* gameConfigs = nullptr;
  engine::Handle<engine::TextMesh> percentageText;
  engine::Handle<engine::GameObject> continueButton;
  engine::Handle<engine::GameObject> buttonContainer;
  engine::Handle<engine::GameObject> zoneUnlocked;
  engine::Handle<engine::Image> zoneIcon;
  std::vector<std::string> zoneIcons;        // sprites of zones 1 to 4
  std::vector<std::string> zoneShadowIcons;  // their silhouettes
  engine::Handle<engine::GameObject> questionIcon;
  engine::Handle<engine::GameObject> UIConfetti;
  engine::Handle<engine::TextMesh> titleText;
  engine::Handle<engine::TextMesh> zoneUnlockedText;
  std::string stolenTitle = "Stolen!";
  std::string chainTitle = "Down they go!";
  std::string zoneUnlockedLine = "New zone unlocked!";
  std::string allZonesLine = "Every zone done!\nNext: every room again";

 private:
  int V() const;
  // Where the bar ends for the current display level; it starts one fifth lower.
  float EndFraction() const;
  void ShowFraction(float x);
  void SetZoneIcon();
  void ShowZoneProgress();
  void OnProgressCompleted();
  void OnNewZoneUnlocked();
  void ShowButtons();
  void ShowTitle();
};

}  // namespace GameAssets::Scripts::UI
