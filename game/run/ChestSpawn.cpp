/*
 * Fixes the chest's kind text at the start, then on a timer raises the event, places the effect
 * and destroys the chest.
 */
#include "game/run/ChestSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

std::string_view ChestSpawn::kindText(ChestType t) {
  // Negative kinds become huge when unsigned and so also yield the empty text.
  auto i = static_cast<size_t>(t);
  return i < kKinds.size() ? kKinds[i] : std::string_view{};
}

void ChestSpawn::Start() {
  spawnChest = std::string(kindText(chestType));
  invoke("DestroyChest", kBurstDelay, [this] { DestroyChest(); });
}

void ChestSpawn::DestroyChest() {
  OnChestSpawn.raise(spawnChest);
  engine::Vec3 p = transform().position();
  if (engine::GameObject* fx = scene().templates().create(_destroyEffect, scene()))
    fx->transform().setPosition({p.x, kBurstHeight, p.z});
  scene().destroy(&gameObject());
}

}  // namespace game
