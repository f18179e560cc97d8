#pragma once
// Shows each slot's lock plate only while the slot is switched off. An open slot covers its plate
// anyway; hiding it saves drawing it underneath.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemSlot;

class LockPlates : public engine::Component {
 public:
  std::vector<std::pair<engine::Ref<ItemSlot>, engine::Ref<engine::GameObject>>> plates;

  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace game
