#pragma once
// A chest dropped in the run. Only the event that carries its kind to the board is here until the
// run arrives.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ChestSpawn : public engine::Component {
 public:
  // The chest's kind text ("Weapon" ... "ArmorChest3"), a second after the chest appears.
  static inline engine::Event<std::string> OnChestSpawn;
};

}  // namespace game
