#pragma once
// A gem on a course: whatever enters its trigger takes it, leaving a burst of its effect behind.
#include <string>

#include "engine/core/Component.h"

namespace game {

class DownhillGem : public engine::Component {
 public:
  std::string effPrefab;  // template created where the gem was; without one the gem stays
  std::string effect;     // not read

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
