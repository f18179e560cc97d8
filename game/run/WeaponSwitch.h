#pragma once
// Shows one child of its object, by index, and hides the others.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class WeaponSwitch : public engine::Component {
 public:
  int32_t weaponSwitch = 0;

  void Start() override { SelectWeapon(); }

 private:
  void SelectWeapon();
};

}  // namespace game
