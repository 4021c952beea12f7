#pragma once
// The framework's value types, listed once. Events, listeners, hooks, variables, references
// and collections are all made from this list.
//
// RELAYWORKS_VALUE_TYPES(E, S) calls E(Prefix, EventT, SharedT) for the types that have events,
// listeners and hooks as well as shared values, and S(Prefix, SharedT) for those that are
// shared values only. A scene object travels through events and hooks as a pointer, and a
// variable holds it as a handle, which reads as empty once the object is destroyed.
//
// Scene values (SceneVariable, SceneReference, SceneCollection) are read-only and are written
// beside their types.
#define RELAYWORKS_VALUE_TYPES(E, S)                                               \
  E(Bool, bool, bool)                                                              \
  E(Byte, std::uint8_t, std::uint8_t)                                              \
  E(SByte, std::int8_t, std::int8_t)                                               \
  E(Char, char16_t, char16_t)                                                      \
  E(Short, std::int16_t, std::int16_t)                                             \
  E(UShort, std::uint16_t, std::uint16_t)                                          \
  E(Int, std::int32_t, std::int32_t)                                               \
  E(UInt, std::uint32_t, std::uint32_t)                                            \
  E(Long, std::int64_t, std::int64_t)                                              \
  E(ULong, std::uint64_t, std::uint64_t)                                           \
  E(Float, float, float)                                                           \
  E(Double, double, double)                                                        \
  E(String, std::string, std::string)                                              \
  E(Vector2, engine::Vector2, engine::Vector2)                                     \
  E(Vector3, engine::Vector3, engine::Vector3)                                     \
  E(Vector4, engine::Vector4, engine::Vector4)                                     \
  E(Quaternion, engine::Quaternion, engine::Quaternion)                            \
  S(Color, engine::Color)                                                          \
  S(Color32, Color32)                                                              \
  S(AnimationCurve, engine::AnimationCurve)                                        \
  S(AudioClip, engine::AudioClip*)                                                 \
  E(Transform, engine::Transform*, engine::Handle<engine::Transform>)              \
  E(SceneObject, engine::GameObject*, engine::Handle<engine::GameObject>)          \
  E(Object, engine::Object*, engine::Handle<engine::Object>)

// Adapters for the two callbacks: the shared-only entries of an event list, and the shared form
// of the event entries.
#define RELAYWORKS_SKIP_SHARED(Prefix, SharedT)
#define RELAYWORKS_SKIP_EVENT(Prefix, EventT, SharedT)
