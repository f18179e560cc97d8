#pragma once
// On a touch screen: a finger that lands on the stick's base steers (the two axes, −1..1), any other
// finger that lands is a tap that fires. Presentation of the touch path only; keys and mouse work
// beside it unchanged.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class TouchStick : public engine::Component {
 public:
  engine::GameObject* knob = nullptr;  // moved under the steering finger
  float radius = 160;                  // canvas units of full deflection

  engine::Vec2 value() const { return value_; }
  // The screen point of a finger that landed off the stick in this frame.
  std::optional<engine::Vec2> tapThisFrame() const { return tap_; }

  // Before the hero's Update reads it: the stick is built before the hero.
  void Update() override;

 private:
  int finger_ = -1;
  engine::Vec2 value_{};
  std::optional<engine::Vec2> tap_;
};

}  // namespace game
