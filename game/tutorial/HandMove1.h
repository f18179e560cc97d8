#pragma once
// The pointing hand of the tutorial: bobs up and down on its own for as long as it lives.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class HandMove1 : public engine::Component {
 public:
  void Start() override;

 private:
  engine::Vec3 postHand{};
  float time1 = 0;
  float time2 = 0;
};

}  // namespace game
