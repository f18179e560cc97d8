/*
 * Start launches one endless tween that, after a second, swings the hand's anchored y to -540 and
 * back.
 */
#include "game/tutorial/HandMove1.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace game {

void HandMove1::Start() {
  scene().system<engine::Tweens>().moveAnchoredY(&gameObject(), -540, 1,
                                                 {.delay = 1, .loops = -1, .loopType = engine::LoopType::PingPong});
}

}  // namespace game
