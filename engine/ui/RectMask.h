#pragma once
// Clips its subtree to its own rectangle: children outside it are neither drawn nor hit.
// A scrolling list sits under one (the viewport).
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
