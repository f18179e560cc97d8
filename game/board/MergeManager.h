#pragma once
// The board manager: the weapon catalogue, the board's slots and the piece templates.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "game/board/BoardRules.h"
#include "game/board/ItemSlot.h"
#include "game/board/Weapon.h"

namespace game {

class ChooseWeapon;

class MergeManager : public engine::Component {
 public:
  // Set on waking; the last board manager to wake wins.
  static inline MergeManager* _instance = nullptr;

  // The layer above the slots that a dragged piece moves to.
  engine::Ref<engine::GameObject> dragParent;
  // In board order: the first free one in this order is chosen.
  std::vector<engine::Ref<ItemSlot>> itemSlots;
  // The catalogue, indexed by weapon id.
  std::vector<Weapon> weapons;
  // Piece templates (names in the scene's templates), by chest kind and grade.
  std::string weaponPrefab, weaponPrefab2, weaponPrefab3;
  std::string patronPrefab, patronPrefab2, patronPrefab3;
  std::string medicinePrefab, medicinePrefab2, medicinePrefab3;
  std::string armorPrefab, armorPrefab2, armorPrefab3;
  std::vector<engine::Ref<ChooseWeapon>> chooseWeapons;

  void Awake() override;
  void OnDestroy() override;

  // The first slot, in board order, that holds nothing and is itself switched on (its parents'
  // flags do not matter); null when there is none.
  ItemSlot* GetFreeItemSlot() const;
  // The same, and with `skipReserved` the slot a piece in the air came from is not free either.
  ItemSlot* freeSlot(bool skipReserved) const;
  // What the rules need to know of each slot, in board order.
  std::vector<rules::SlotState> slotStates() const;

  // The catalogue entry of `id`, or null when the catalogue has no such entry.
  const Weapon* entry(int id) const;

  // Bound to the weapon choice button: every entry checks whether it is reached yet.
  void OnClickChooseWeapon();
};

}  // namespace game
