#pragma once
// Starting the SDK by hand, through its launcher. The game itself never calls these.
#include <string>

namespace game {

class VantiroManualStart {
 public:
  static void StartSDK();
  static void StartSDK(const std::string& uuid);
};

}  // namespace game
