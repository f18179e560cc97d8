#pragma once
// Sizes the weapon choice list to the entries that are shown, a moment after it is switched on.
#include "engine/core/Component.h"

namespace game {

class ScrollViewSettings : public engine::Component {
 public:
  static constexpr float kRowHeight = 170;

  void OnEnable() override;

 private:
  engine::Sequence Resize();
};

}  // namespace game
