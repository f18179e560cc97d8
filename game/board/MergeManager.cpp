/*
 * Gives access to the catalogue and slots, and connects them to BoardLink. Awake installs the
 * callbacks and OnDestroy takes them away, both guided by _instance. To find a free slot, the live
 * slots are first reduced to plain states, the rules pick an index, and that index is turned back
 * into a slot.
 */
#include "game/board/MergeManager.h"

#include "engine/core/Transform.h"
#include "game/board/DragHandler.h"
#include "game/board/MergeWeapon.h"
#include "game/economy/BoardLink.h"
#include "game/economy/ChooseWeapon.h"

namespace game {

void MergeManager::Awake() {
  _instance = this;
  // The callbacks look up _instance on each call instead of capturing this, so they follow the
  // manager that woke last.
  BoardLink::itemSlots = [] {
    std::vector<BoardLink::Slot> out;
    if (!_instance) return out;
    for (const engine::Ref<ItemSlot>& ref : _instance->itemSlots)
      if (ItemSlot* slot = ref.get()) out.push_back({&slot->gameObject(), slot->levelToUnlock});
    return out;
  };
  BoardLink::weapon = [](int32_t id) { return _instance ? _instance->entry(id) : nullptr; };
  BoardLink::getDamage = &MergeWeapon::GetDamage;
  BoardLink::getAmmo = &MergeWeapon::GetAmmo;
}

void MergeManager::OnDestroy() {
  // A manager that has been replaced must not clear the links its successor now serves.
  if (_instance != this) return;
  _instance = nullptr;
  BoardLink::itemSlots = nullptr;
  BoardLink::weapon = nullptr;
  BoardLink::getDamage = nullptr;
  BoardLink::getAmmo = nullptr;
}

std::vector<rules::SlotState> MergeManager::slotStates() const {
  std::vector<rules::SlotState> out;
  out.reserve(itemSlots.size());
  for (const engine::Ref<ItemSlot>& ref : itemSlots) {
    // A slot removed from the layout counts as switched off.
    ItemSlot* slot = ref.get();
    if (!slot) {
      // A placeholder keeps the states aligned with itemSlots; freeSlot uses an index into one as
      // an index into the other.
      out.push_back({});
      continue;
    }
    out.push_back({slot->gameObject().activeSelf(), slot->transform().childCount() != 0,
                   DragHandler::carriedFrom(*slot) != nullptr});
  }
  return out;
}

ItemSlot* MergeManager::freeSlot(bool skipReserved) const {
  std::vector<rules::SlotState> states = slotStates();
  std::optional<size_t> k = rules::freeSlot(states, skipReserved);
  return k ? itemSlots[*k].get() : nullptr;
}

ItemSlot* MergeManager::GetFreeItemSlot() const { return freeSlot(false); }

void MergeManager::OnClickChooseWeapon() {
  for (const engine::Ref<ChooseWeapon>& ref : chooseWeapons)
    if (ChooseWeapon* c = ref.get()) c->CheckAvailablity();
}

const Weapon* MergeManager::entry(int id) const {
  // The negative test comes first, because a negative id cast to size_t would become a huge
  // number.
  if (id < 0 || static_cast<size_t>(id) >= weapons.size()) return nullptr;
  return &weapons[static_cast<size_t>(id)];
}

}  // namespace game
