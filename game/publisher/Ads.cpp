/*
 * Adds up frame time and restarts from zero past the limit, dropping the overshoot.
 */
#include "game/publisher/Ads.h"

#include "engine/core/Scene.h"

namespace game {

void Ads::Update() {
  timer_ += scene().deltaTime();
  if (timer_ > timeToShowInterstitial) timer_ = 0;
}

}  // namespace game
