/*
 * Scales the object each frame from its age; at the end of its life it stays at zero size and is
 * not destroyed.
 */
#include "game/run/EffectPulse.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void EffectPulse::Start() { transform().setLocalScale(engine::Vec3::zero()); }

void EffectPulse::Update() {
  age_ += scene().deltaTime();
  float t = std::clamp(age_ / life, 0.f, 1.f);
  // Rises over the first 0.3 of the life and falls over the other 0.7: t = 0.15 and t = 0.65 both
  // give 0.5.
  float k = t < 0.3f ? t / 0.3f : 1 - (t - 0.3f) / 0.7f;
  transform().setLocalScale(engine::Vec3::one() * (size * k));
}

}  // namespace game
