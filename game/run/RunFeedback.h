#pragma once
// The run's moments that no effect carries are heard here: the hero's death and the finish.
#include "engine/core/Component.h"

namespace engine {
class SoundSource;
}

namespace game {

class RunFeedback : public engine::Component {
 public:
  engine::SoundSource* sound = nullptr;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void death();
  void finish();
};

}  // namespace game
