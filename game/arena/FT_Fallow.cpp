/*
 * Copies the target's position every frame; without a target it stays put.
 */
#include "game/arena/FT_Fallow.h"

#include "engine/core/GameObject.h"

namespace game {

void FT_Fallow::Update() {
  if (target) transform().setPosition(target->transform().position());
}

}  // namespace game
