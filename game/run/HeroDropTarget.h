#pragma once
// Presentation of the hero's drop target: it lies over the hero's place on the screen, and glows
// while a piece it would take is dragged, as equal pieces glow for a merge. It decides nothing.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemSlotPlayer;

class HeroDropTarget : public engine::Component {
 public:
  static constexpr float kAboveFeet = 1;  // the point of the hero the target centres on

  engine::Ref<engine::GameObject> hero;
  ItemSlotPlayer* slot = nullptr;
  engine::Ref<engine::GameObject> glow;

  void LateUpdate() override;
};

}  // namespace game
