/*
 * Compares each plate with its slot's own flag, calling setActive only on a difference and
 * skipping pairs whose objects are gone.
 */
#include "game/board/LockPlates.h"

#include "engine/core/GameObject.h"
#include "game/board/ItemSlot.h"

namespace game {

void LockPlates::LateUpdate() {
  for (auto& [slot, plate] : plates) {
    ItemSlot* s = slot.get();
    engine::GameObject* p = plate.get();
    if (!s || !p) continue;
    bool locked = !s->gameObject().activeSelf();
    if (p->activeSelf() != locked) p->setActive(locked);
  }
}

}  // namespace game
