#pragma once
// A pop-in for a widget: grows with an elastic overshoot, settles back, then tilts a little.
#include "engine/core/Component.h"

namespace game {

class ScaleTween : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
