/*
 * Scales both axes by frame time, so an axis at 1 moves 10 units a second at any frame rate.
 */
#include "game/toys/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace game {

void Player::Update() {
  const engine::Input& input = scene().system<engine::Input>();
  const float step = speed_ * scene().deltaTime();
  transform().translate({input.getAxis("Horizontal") * step, 0, input.getAxis("Vertical") * step}, true);
}

}  // namespace game
