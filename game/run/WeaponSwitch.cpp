/*
 * Activates the child at the chosen index; an index matching no child hides them all.
 */
#include "game/run/WeaponSwitch.h"

#include "engine/core/GameObject.h"

namespace game {

void WeaponSwitch::SelectWeapon() {
  int32_t i = 0;
  for (engine::Transform* child : transform().children()) child->gameObject().setActive(i++ == weaponSwitch);
}

}  // namespace game
