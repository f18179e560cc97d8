#pragma once
// One entry of the list of target levels the designer sets up.
#include <string>

namespace game {

struct TargetObject {
  std::string targetPrefab;  // template of the target
  std::string bg;            // picture key of the background
  bool isBoss = false;
};

}  // namespace game
