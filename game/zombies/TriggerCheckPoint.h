#pragma once
// A checkpoint across the track: the hero running into it raises the checkpoint counter, stops,
// and the render point (which brings the spawner) appears 9 units further on. It fires once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

struct LevelDataShooter;

class TriggerCheckPoint : public engine::Component {
 public:
  static constexpr float kRenderPointAhead = 9;

  static inline engine::Event<> OnTutorialStart;

  std::string renderPointPrefabs;  // template
  // To send the hero on at once from a checkpoint that has no zombies.
  const LevelDataShooter* _levelData = nullptr;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void RenderPoint();
  bool passed_ = false;  // two of the hero's colliders may enter in one step
};

}  // namespace game
