#pragma once
// The restart panel's button: the same level again.
#include "engine/core/Component.h"

namespace game {

class RestartLevelGame : public engine::Component {
 public:
  // Bound to the restart button. Acts once per load.
  void RestartLevels();

 private:
  bool pressed_ = false;
};

}  // namespace game
