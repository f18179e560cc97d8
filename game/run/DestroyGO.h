#pragma once
// Removes its own object a set time after its first frame (effects, confetti).
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace game {

class DestroyGO : public engine::Component {
 public:
  float destroyTime = 1;

  void Start() override { scene().destroy(&gameObject(), destroyTime); }
};

}  // namespace game
