#pragma once
// The hero's drop target: an unpacked ammunition, medicine or armour piece dropped on it is used
// up and announced with its amount. Weapon pieces are refused, and so is everything while the
// hero is dead (health and armour would be thrown away), so the piece stays on the board.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

namespace game {

struct LevelDataShooter;
class PlayerController;

class ItemSlotPlayer : public engine::Component, public engine::DropHandler {
 public:
  static inline engine::Event<int32_t> OnPlusPatron;
  static inline engine::Event<int32_t> OnPlusHealth;
  static inline engine::Event<int32_t> OnPlusArmor;

  const LevelDataShooter* _levelData = nullptr;
  int32_t cauntPlus1 = 15;
  int32_t cauntPlus2 = 25;
  int32_t cauntPlus3 = 60;
  int32_t plusPatron1 = 15;
  int32_t plusPatron2 = 25;
  int32_t plusPatron3 = 60;
  int32_t level = 0;
  // The hero it feeds; a dead hero takes nothing.
  engine::Ref<PlayerController> player;

  // The slot's first child, or null.
  engine::GameObject* item() const;
  // Whether a piece of this id would be taken now (the drop target glows for it).
  bool accepts(int32_t id) const;

  void Start() override;
  void onDrop(const engine::PointerEvent& /*e*/) override { OnDrop(); }
  void OnDrop();
};

}  // namespace game
