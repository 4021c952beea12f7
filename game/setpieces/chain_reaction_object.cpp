#include "game/setpieces/chain_reaction_object.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/rx/frame.hpp"

using namespace engine;

void ChainReactionObject::OnEnable() {
  rx::add_to(onChainStart->AsObservable().Subscribe([this](const rx::Unit&) { water->SetActive(true); }),
             gameObject());
}

ENGINE_REFLECT(ChainReactionObject, "ChainReactionObject") {
  type.base<Component>()
      .field("name", &ChainReactionObject::name)
      .field("onChainStart", &ChainReactionObject::onChainStart)
      .field("onChainEnded", &ChainReactionObject::onChainEnded)
      .field("water", &ChainReactionObject::water);
}
