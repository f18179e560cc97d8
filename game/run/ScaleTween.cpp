/*
 * Queues all three tweens at once on its own object; their delays alone set the order.
 */
#include "game/run/ScaleTween.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace game {

void ScaleTween::Start() {
  engine::Tweens& tweens = scene().system<engine::Tweens>();
  engine::GameObject* go = &gameObject();
  // Grows from 0.1 to 0.9 s; the settling runs from 0.5 to 1.3 s, the tilt from 2 to 2.8 s.
  tweens.scale(go, engine::Vec3::one() * 1.5f, 0.8f, {.delay = 0.1f, .ease = engine::Ease::OutElastic});
  tweens.rotateBy(go, {0, 0, 7}, 0.8f, {.delay = 2, .ease = engine::Ease::OutElastic});
  tweens.scale(go, engine::Vec3::one(), 0.8f, {.delay = 0.5f, .ease = engine::Ease::InOutCubic});
}

}  // namespace game
