#pragma once
// Small reflected types the loader tests build from fixture content.
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/hook.hpp"
#include "engine/math/math.hpp"

namespace engine::fixtures {

enum class Mood { Calm = 0, Alert = 2, Angry = 5 };

struct Waypoint {
  Vector3 point{0.0f};
  float wait = 0.0f;
};

class Settings final : public Asset {
 public:
  int level = 0;
  std::string title;
  int enabledCount = 0;
  void OnEnable() override { ++enabledCount; }
};

class Probe final : public Component {
 public:
  int count = 1;
  float speed = 2.5f;
  bool flag = false;
  std::string label;
  Vector3 offset{0.0f};
  Quaternion turn{1, 0, 0, 0};
  Color tint{1, 1, 1, 1};
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  std::vector<Waypoint> route;
  Settings* settings = nullptr;
  Handle<GameObject> buddy;
  Handle<Probe> otherProbe;
  Handle<Transform> anchor;
  Hook onPoke;
  HookT<int> onCount;

  // Hook-callable methods.
  int pokes = 0;
  int lastArg = 0;
  std::string lastText;
  void Poke() { ++pokes; }
  void Add(int n) { lastArg += n; }
  void Say(std::string text) { lastText = std::move(text); }
};

// Declares what content must set and the ranges of its numbers.
class Warden final : public Component {
 public:
  Settings* settings = nullptr;  // required
  Handle<GameObject> target;     // required
  Settings* spare = nullptr;     // may stay empty
  float volume = 1.0f;           // 0..1
  int lives = 3;                 // 1..9
  std::vector<int> keys;         // 0..2 of them
};

}  // namespace engine::fixtures
