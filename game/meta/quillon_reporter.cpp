/*
 * Forwards attempt starts and results to Quillon, labelled with the display level. Losing and
 * winning share one path and differ only in the flag they pass.
 */
#include "game/meta/quillon_reporter.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "game/flow/level_system.hpp"
#include "game/meta/currency.hpp"
#include "game/services/quillon.hpp"

namespace GameAssets::Scripts::Network {

void QuillonReporter::OnEnable() {
  // The service comes up with the scene, not at the first event in the middle of play.
  Quillon& quillon = Quillon::Get();
  if (!endpoint.empty()) quillon.SetEndpoint(endpoint);
}

std::string QuillonReporter::LevelNumber() const {
  // Index 6 gives "Level6", while the in-game panel shows "Level 7". A start and its result carry
  // the same label only if the index does not move before the result is reported.
  return fmt::format("Level{}", levels ? levels->VirtualLevelIndexForUI() : 0);
}

void QuillonReporter::OnGameStart() { Quillon::Get().OnGameStarted(LevelNumber()); }

void QuillonReporter::Finished(bool levelComplete) {
  // The score is the whole balance at this moment, not the gain of the attempt; without a currency
  // it is 0.
  const float score = currency ? static_cast<float>(currency->CurrentCurrency()) : 0.0f;
  Quillon::Get().OnGameFinished(levelComplete, score, LevelNumber(), nullptr);
}

void QuillonReporter::OnGameLost() { Finished(false); }
void QuillonReporter::OnGameWon() { Finished(true); }

ENGINE_REFLECT(QuillonReporter, "QuillonReporter") {
  type.base<engine::Asset>()
      .ENGINE_FIELD(currency)
      .ENGINE_FIELD(levels)
      .ENGINE_FIELD(endpoint)
      .ENGINE_METHOD(OnGameStart)
      .ENGINE_METHOD(OnGameLost)
      .ENGINE_METHOD(OnGameWon);
}

}  // namespace GameAssets::Scripts::Network
