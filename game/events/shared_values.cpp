// Reflection entries of variables, references and collections.
#include "engine/core/field_io.hpp"
#include "game/events/collection.hpp"
#include "game/events/reference.hpp"
#include "game/events/variable.hpp"

namespace Relayworks {

ENGINE_REFLECT(Color32, "Color32") {
  type.ENGINE_FIELD(r).ENGINE_FIELD(g).ENGINE_FIELD(b).ENGINE_FIELD(a);
}
ENGINE_REFLECT(SceneInfo, "SceneInfo") {
  type.ENGINE_FIELD(_sceneName)
      .ENGINE_FIELD(_sceneIndex)
      .ENGINE_FIELD(_isSceneEnabled);
}
ENGINE_REFLECT(BaseVariable<>, "BaseVariable") { type.base<GameEventBase<>>(); }
ENGINE_REFLECT(BaseCollection, "BaseCollection") { type.base<RelaykitBaseObject>(); }

namespace {
// One body serves each variable class: V is the concrete type, such as IntVariable, and the typed
// fields are reached through it.
template <class V>
void DescribeVariable(engine::TypeBuilder<V>& type) {
  // The template keyword is needed because type depends on V. The Raise entry ignores its argument
  // and announces the stored value without writing it, so neither the clamp nor the read-only
  // check runs.
  type.template base<BaseVariable<>>()
      .ENGINE_FIELD(_value)
      .ENGINE_FIELD(_readOnly)
      .ENGINE_FIELD(_raiseWarning)
      .ENGINE_FIELD(_isClamped)
      .ENGINE_FIELD(_minClampedValue)
      .ENGINE_FIELD(_maxClampedValue)
      .method("Raise", engine::ValueKind::None, [](V& v, const engine::Value&) { v.Raise(); });
}
template <class R>
void DescribeReference(engine::TypeBuilder<R>& type) {
  // The constant is described beside the variable, so it keeps its value even while the variable
  // is the one being read.
  type.ENGINE_FIELD(_useConstant).ENGINE_FIELD(_constantValue).ENGINE_FIELD(_variable);
}
template <class C>
void DescribeCollection(engine::TypeBuilder<C>& type) {
  type.template base<BaseCollection>().ENGINE_FIELD(_list);
}
}  // namespace

// Prefix is both pasted into the class name and turned into text: Int describes the class
// IntVariable under the name "IntVariable".
#define RELAYWORKS_SHARED(Prefix)                                                          \
  ENGINE_REFLECT(Prefix##Variable, #Prefix "Variable") { DescribeVariable(type); }         \
  ENGINE_REFLECT(Prefix##Reference, #Prefix "Reference") { DescribeReference(type); }      \
  ENGINE_REFLECT(Prefix##Collection, #Prefix "Collection") { DescribeCollection(type); }
#define RELAYWORKS_EVENT_SHARED(Prefix, EventT, SharedT) RELAYWORKS_SHARED(Prefix)
#define RELAYWORKS_SHARED_ONLY(Prefix, SharedT) RELAYWORKS_SHARED(Prefix)
// Scene is not on the list, so its three entries need the separate call below.
RELAYWORKS_VALUE_TYPES(RELAYWORKS_EVENT_SHARED, RELAYWORKS_SHARED_ONLY)
#undef RELAYWORKS_EVENT_SHARED
#undef RELAYWORKS_SHARED_ONLY
RELAYWORKS_SHARED(Scene)
#undef RELAYWORKS_SHARED

}  // namespace Relayworks
