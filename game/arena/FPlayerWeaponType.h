#pragma once
// The arena hero's weapon kind. `NULL` itself is a C++ macro, hence the trailing underscore.

namespace game {

enum class FPlayerWeaponType { KNIFE = 0, PISTOL = 1, NULL_ = 2 };

}  // namespace game
