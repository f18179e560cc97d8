#pragma once
// What the economy asks of the board's slots and chest spawner, without knowing their classes. They
// fill these in when they wake and clear them when they go; an empty hook is skipped.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct BoardLink {
  struct Slot {
    engine::GameObject* object = nullptr;
    int32_t levelToUnlock = 0;
  };
  // The board's slots in board order (`itemSlots` of the board manager).
  static inline std::function<std::vector<Slot>()> itemSlots;
  // Sets `timeToSpawnNewChest` of the chest spawner.
  static inline std::function<void(float seconds)> setTimeToSpawnNewChest;

  static void clear() {
    itemSlots = nullptr;
    setTimeToSpawnNewChest = nullptr;
  }
};

}  // namespace game
