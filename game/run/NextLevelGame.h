#pragma once
// The run's next-level step. Only its board-wipe event is here until the run arrives.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class NextLevelGame : public engine::Component {
 public:
  // A won run took the run level past the last one: the board starts over.
  static inline engine::Event<> OnFinishItem;
};

}  // namespace game
