#pragma once
// A spinning target: objects tagged "Weapon" that enter it stick and turn with it.
#include "engine/core/Component.h"

namespace game {

class Target : public engine::Component {
 public:
  float rotationSpeed = 0;  // degrees a second about its own forward axis

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
