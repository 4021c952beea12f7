#pragma once
// Stands idle until the object is stolen, looks at the baby for a second, then runs after
// it every frame until the finish or a catch. It catches only after that first second.
#include "game/chasers/chaser.hpp"

class BasicChaser : public Chaser {
 public:
  static constexpr double kLookSeconds = 1.0;

  bool ReadyToFollow() const { return readyToFollow; }

  void OnEnable() override;

 protected:
  void TriggerEnter(engine::Collider& collider) override;
  void OnSteal(const Relayworks::Unit&) override;

 private:
  void Step();

  bool readyToFollow = false;
};
