#pragma once
// Pins its object to another object's position each frame (rotation is its own). Built before the
// components that read the pinned object, so they see it where its target is this frame.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class FT_Fallow : public engine::Component {
 public:
  engine::GameObject* target = nullptr;

  void Update() override;
};

}  // namespace game
