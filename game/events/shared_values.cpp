// Reflection entries of variables, references and collections.
#include "engine/core/field_io.hpp"
#include "game/events/collection.hpp"
#include "game/events/reference.hpp"
#include "game/events/variable.hpp"

namespace Relayworks {

ENGINE_REFLECT(Color32, "Color32") {
  type.field("r", &Color32::r).field("g", &Color32::g).field("b", &Color32::b).field("a", &Color32::a);
}
ENGINE_REFLECT(SceneInfo, "SceneInfo") {
  type.field("_sceneName", &SceneInfo::_sceneName)
      .field("_sceneIndex", &SceneInfo::_sceneIndex)
      .field("_isSceneEnabled", &SceneInfo::_isSceneEnabled);
}
ENGINE_REFLECT(BaseVariable<>, "BaseVariable") { type.base<GameEventBase<>>(); }
ENGINE_REFLECT(BaseCollection, "BaseCollection") { type.base<RelaykitBaseObject>(); }

namespace {
template <class V>
void DescribeVariable(engine::TypeBuilder<V>& type) {
  using B = BaseVariable<typename V::ValueType>;
  type.template base<BaseVariable<>>()
      .field("_value", &B::_value)
      .field("_readOnly", &B::_readOnly)
      .field("_raiseWarning", &B::_raiseWarning)
      .field("_isClamped", &B::_isClamped)
      .field("_minClampedValue", &B::_minClampedValue)
      .field("_maxClampedValue", &B::_maxClampedValue)
      .method("Raise", engine::ValueKind::None, [](V& v, const engine::Value&) { v.Raise(); });
}
template <class R>
void DescribeReference(engine::TypeBuilder<R>& type) {
  type.field("_useConstant", &R::_useConstant).field("_constantValue", &R::_constantValue).field("_variable", &R::_variable);
}
template <class C>
void DescribeCollection(engine::TypeBuilder<C>& type) {
  type.template base<BaseCollection>().field("_list", &C::_list);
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
