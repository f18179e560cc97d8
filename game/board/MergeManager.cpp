#include "game/board/MergeManager.h"

#include "engine/core/Transform.h"

namespace game {

void MergeManager::Awake() { _instance = this; }

void MergeManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

ItemSlot* MergeManager::GetFreeItemSlot() const {
  for (const engine::Ref<ItemSlot>& ref : itemSlots) {
    // A slot removed from the layout is skipped like a switched-off one.
    ItemSlot* slot = ref.get();
    if (!slot) continue;
    if (slot->transform().childCount() == 0 && slot->gameObject().activeSelf()) return slot;
  }
  return nullptr;
}

const Weapon* MergeManager::entry(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= weapons.size()) return nullptr;
  return &weapons[static_cast<size_t>(id)];
}

}  // namespace game
