#pragma once
// A free mover: the two smoothed axes slide it over the ground along the world's x and z.
#include "engine/core/Component.h"

namespace game {

class Player : public engine::Component {
 public:
  float speed() const { return speed_; }
  void Update() override;

 private:
  float speed_ = 10;
};

}  // namespace game
