/*
 * Turns the raw axes into a heading relative to the camera, eases the rotation toward it and walks
 * along the new facing. With a camera in trailing mode, the sideways axis turns the character
 * directly instead.
 */
#include "game/toys/EightDirectionMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/toys/FollowTarget.h"

namespace game {

using engine::Quat;
using engine::Vec3;

void EightDirectionMovement::Start() {
  if (cam) ft = cam->get<FollowTarget>();
  targetRotation = transform().rotation();
}

void EightDirectionMovement::Update() {
  const engine::Input& in = scene().system<engine::Input>();
  const int ticks = ticks_.advance(scene().deltaTime());
  input = {in.getAxisRaw("Horizontal"), in.getAxisRaw("Vertical")};
  if (std::fabs(input.x) < 1 && std::fabs(input.y) < 1) return;
  const float camYaw = cam ? cam->transform().eulerAngles().y : 0.f;
  // Arguments are x then y, so 0 degrees is straight ahead: right alone gives 90, right with up
  // 45, before the camera's yaw is added.
  angle = std::atan2(input.x, input.y) * engine::kRadToDeg + camYaw;
  if (ft && ft->camRotation) {
    transform().rotate({0, input.x * kTurnPerTick * static_cast<float>(ticks), 0}, true);
    // The turn is the heading now: turning back toward the old one would undo it.
    targetRotation = transform().rotation();
  } else {
    targetRotation = Quat::angleAxis(angle, Vec3::up());
  }
  // In the trailing case the target equals the current rotation, so this changes nothing.
  transform().setRotation(Quat::slerp(transform().rotation(), targetRotation, engine::clamp01(turnSpeed * scene().deltaTime())));
  transform().translate(transform().forward() * (velocity * scene().deltaTime()), true);
}

}  // namespace game
