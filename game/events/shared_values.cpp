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
template <class V>
void DescribeVariable(engine::TypeBuilder<V>& type) {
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
  type.ENGINE_FIELD(_useConstant).ENGINE_FIELD(_constantValue).ENGINE_FIELD(_variable);
}
template <class C>
void DescribeCollection(engine::TypeBuilder<C>& type) {
  type.template base<BaseCollection>().ENGINE_FIELD(_list);
}
}  // namespace

#define RELAYWORKS_SHARED(Prefix)                                                          \
  ENGINE_REFLECT(Prefix##Variable, #Prefix "Variable") { DescribeVariable(type); }         \
  ENGINE_REFLECT(Prefix##Reference, #Prefix "Reference") { DescribeReference(type); }      \
  ENGINE_REFLECT(Prefix##Collection, #Prefix "Collection") { DescribeCollection(type); }
RELAYWORKS_SHARED(Bool)
RELAYWORKS_SHARED(Byte)
RELAYWORKS_SHARED(SByte)
RELAYWORKS_SHARED(Char)
RELAYWORKS_SHARED(Short)
RELAYWORKS_SHARED(UShort)
RELAYWORKS_SHARED(Int)
RELAYWORKS_SHARED(UInt)
RELAYWORKS_SHARED(Long)
RELAYWORKS_SHARED(ULong)
RELAYWORKS_SHARED(Float)
RELAYWORKS_SHARED(Double)
RELAYWORKS_SHARED(String)
RELAYWORKS_SHARED(Vector2)
RELAYWORKS_SHARED(Vector3)
RELAYWORKS_SHARED(Vector4)
RELAYWORKS_SHARED(Quaternion)
RELAYWORKS_SHARED(Color)
RELAYWORKS_SHARED(Color32)
RELAYWORKS_SHARED(AnimationCurve)
RELAYWORKS_SHARED(AudioClip)
RELAYWORKS_SHARED(Transform)
RELAYWORKS_SHARED(SceneObject)
RELAYWORKS_SHARED(Object)
RELAYWORKS_SHARED(Scene)
#undef RELAYWORKS_SHARED

}  // namespace Relayworks
