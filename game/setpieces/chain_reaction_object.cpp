#include "game/setpieces/chain_reaction_object.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/setpieces/parent.hpp"

using namespace engine;

void ChainReactionObject::OnEnable() {
  // A prepared object may be wired to only one of the two events.
  if (onChainStart)
    Keep(onChainStart->AsObservable().Subscribe([this](const rx::Unit&) {
      if (water) water->SetActive(true);
    }));
  if (onChainEnded) Keep(onChainEnded->AsObservable().Subscribe([this](const rx::Unit&) { OnChainEnded(); }));
}

void ChainReactionObject::OnChainEnded() {
  parent.reset(FindObjectOfType<Parent>());
  Transform* hand = parent ? parent->Hand() : nullptr;
  if (!hand) {
    // Every chain-reaction level has a parent with a hand; without one the object stays put.
    Log::Warning(fmt::format("ChainReactionObject '{}' on '{}': chain ended but no active Parent with a hand was found",
                             name, gameObject().name()));
    return;
  }
  transform().SetParent(hand);
  transform().set_localPosition(Vector3(0.0f));
  transform().set_localEulerAngles(Vector3(0.0f));
}

ENGINE_REFLECT(ChainReactionObject, "ChainReactionObject") {
  type.base<Component>()
      .ENGINE_FIELD(name)
      .ENGINE_FIELD(onChainStart)
      .ENGINE_FIELD(onChainEnded)
      .ENGINE_FIELD(water)
      .ENGINE_FIELD(parent);
}
