#pragma once
// The level-complete panel's button: reports the win, advances the counters (past the last run
// level back to 1, with the board wipe) and loads the playing field again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

namespace game {

class NextLevelGame : public engine::Component {
 public:
  // The highest run level; winning it wraps to 1 (the tutorial run is not played again).
  static constexpr int kLastRunLevel = 14;

  // A won run took the run level past the last one: the board starts over.
  static inline engine::Event<> OnFinishItem;

  engine::Text* levelText = nullptr;

  void Start() override;
  // Bound to the next-level button. Acts once per load: a second press before the reload does nothing.
  void NextLevel();

 private:
  bool pressed_ = false;
};

}  // namespace game
