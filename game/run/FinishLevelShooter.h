#pragma once
// The finish line: confetti, the hero dances, and the level is complete.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

namespace engine {
class GameObject;
}

namespace game {

class FinishLevelShooter : public engine::Component {
 public:
  static inline engine::Event<> OnGameOver;

  engine::Ref<engine::GameObject> confettiBlast;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
