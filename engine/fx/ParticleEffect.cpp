#include "engine/fx/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// A hidden effect would never reach its end, so it does not start.
void ParticleEffect::play() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0;
  ++plays_;
  emit(burstCount);
}

void ParticleEffect::stop() {
  if (playing_) end();
}

void ParticleEffect::emit(int count) {
  if (count > 0) emitted_ += static_cast<uint64_t>(count);
}

void ParticleEffect::end() {
  playing_ = false;
  if (destroyOnEnd) scene().destroy(&gameObject());
}

void ParticleEffect::OnEnable() {
  if (playOnAwake) play();
}

// A hidden effect shows nothing, and must not remove its object while hidden.
void ParticleEffect::OnDisable() { playing_ = false; }

void ParticleEffect::Update() {
  if (!playing_) return;
  time_ += scene().deltaTime();
  if (!loop && time_ + 1e-6f >= duration) end();
}

}  // namespace engine
