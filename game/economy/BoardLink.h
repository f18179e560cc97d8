#pragma once
// What the economy asks of the board, without knowing its classes. The board manager and the chest
// spawner fill these in when they wake and clear them when they go; an empty hook is skipped.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct Weapon;

struct BoardLink {
  struct Slot {
    engine::GameObject* object = nullptr;
    int32_t levelToUnlock = 0;
  };
  // The board's slots in board order (`itemSlots` of the board manager).
  static inline std::function<std::vector<Slot>()> itemSlots;
  // Catalogue entry `id` (`weapons` of the board manager), or null when there is none.
  static inline std::function<const Weapon*(int32_t id)> weapon;
  // The display curves of the weapon pieces (`MergeWeapon::GetDamage`, `MergeWeapon::GetAmmo`).
  static inline std::function<double(int32_t lv, int32_t id)> getDamage;
  static inline std::function<double(int32_t lv, int32_t id)> getAmmo;
  // Sets `timeToSpawnNewChest` of the chest spawner.
  static inline std::function<void(float seconds)> setTimeToSpawnNewChest;

  static void clear() {
    itemSlots = nullptr;
    weapon = nullptr;
    getDamage = nullptr;
    getAmmo = nullptr;
    setTimeToSpawnNewChest = nullptr;
  }
};

}  // namespace game
