#pragma once
// Presentation of a short effect drawn as a shape: it swells from nothing and shrinks away again
// over its life.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class EffectPulse : public engine::Component {
 public:
  float life = 0.4f;
  float size = 1;

  void Start() override;
  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace game
