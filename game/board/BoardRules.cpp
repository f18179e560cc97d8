/*
 * Decides merges, best-weapon updates and free slots from the arguments alone, keeping no state.
 * Merging rests on nextId: equal ids merge only where a next id exists.
 */
#include "game/board/BoardRules.h"

#include "game/board/Weapon.h"

namespace game::rules {

bool isTopOfBand(int32_t id) {
  return id == weapon_ids::kTopWeapon || id == weapon_ids::kPatron3 || id == weapon_ids::kMedicine3 ||
         id == weapon_ids::kArmor3;
}

std::optional<int32_t> nextId(int32_t id, size_t catalogueSize) {
  // The negative test must precede the cast to an unsigned type. In a catalogue of 10, id 9 has no
  // successor.
  if (id < 0 || isTopOfBand(id) || static_cast<size_t>(id) + 1 >= catalogueSize) return std::nullopt;
  return id + 1;
}

bool canMerge(int32_t held, int32_t lying, size_t catalogueSize) {
  return held == lying && nextId(lying, catalogueSize).has_value();
}

std::optional<int32_t> bestAfterMerge(int32_t storedBest, int32_t newId) {
  if (storedBest < newId && newId <= weapon_ids::kTopWeapon) return newId;
  return std::nullopt;
}

bool revealsNewBest(int32_t id) { return id >= 2; }

std::optional<size_t> freeSlot(std::span<const SlotState> slots, bool skipReserved) {
  for (size_t k = 0; k < slots.size(); ++k) {
    const SlotState& s = slots[k];
    // A reserved slot still counts as free unless skipReserved is set.
    if (s.switchedOn && !s.occupied && !(skipReserved && s.reserved)) return k;
  }
  return std::nullopt;
}

}  // namespace game::rules
