#pragma once
// The start panel: its button releases the hero and the camera.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class StartPanel : public engine::Component {
 public:
  static inline engine::Event<> OnStartLevel;

  void Start() override;
  // Bound to the start button.
  void StratLevel();
};

}  // namespace game
