#pragma once
// Presentation of a shot: a muzzle flash where it leaves the gun, sparks where it strikes a target or
// an obstacle. Effects draw their own random numbers, so the game's sequence is untouched.
#include "engine/core/Component.h"

namespace engine {
struct ModelLibrary;
}

namespace game {

class ShotLook : public engine::Component {
 public:
  const engine::ModelLibrary* models = nullptr;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
