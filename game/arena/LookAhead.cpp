/*
 * Places its object on the line between two others; a share of 0.5 gives the midpoint.
 */
#include "game/arena/LookAhead.h"

#include "engine/core/GameObject.h"

namespace game {

void LookAhead::LateUpdate() {
  if (!from || !to) return;
  const engine::Vec3 a = from->transform().position(), b = to->transform().position();
  transform().setPosition(a + (b - a) * share);
}

}  // namespace game
