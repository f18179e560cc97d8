#pragma once
// The camera's zoom target: a point a share of the way from the hero to the aim marker. The marker
// follows the pointer on the screen, so a camera following the marker itself would chase it off the
// floor; following a point part of the way there settles with the hero off centre, looking ahead.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class LookAhead : public engine::Component {
 public:
  engine::GameObject* from = nullptr;  // the hero
  engine::GameObject* to = nullptr;    // the aim marker
  float share = 0.5f;                  // below 1, or the camera never settles

  // After the hero has aimed in Update, before the camera follows in its LateUpdate.
  void LateUpdate() override;
};

}  // namespace game
