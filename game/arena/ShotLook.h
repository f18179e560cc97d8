#pragma once
// Presentation of a shot: a muzzle flash and its sound where it leaves the gun, sparks where it strikes
// a target or an obstacle, and a hit heard when it is a target. Effects draw their own random numbers, so the game's sequence is untouched.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
struct ModelLibrary;
class SoundSource;
}

namespace game {

class ShotLook : public engine::Component {
 public:
  const engine::ModelLibrary* models = nullptr;
  engine::Ref<engine::SoundSource> sound;  // the arena's: it outlives the shot

  void Start() override;
  void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
