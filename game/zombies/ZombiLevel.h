#pragma once
// A marker that announces a zombie level on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ZombiLevel : public engine::Component {
 public:
  static inline engine::Event<> OnZombiLevel;

  void Start() override { OnZombiLevel.raise(); }
};

}  // namespace game
