/*
 * Passes a start request to the launcher that woke last; without one the request is dropped.
 */
#include "game/publisher/VantiroManualStart.h"

#include "game/publisher/VantiroLauncher.h"

namespace game {

void VantiroManualStart::StartSDK() { StartSDK(std::string{}); }

void VantiroManualStart::StartSDK(const std::string& uuid) {
  if (VantiroLauncher* launcher = VantiroLauncher::_instance) launcher->Launch(uuid);
}

}  // namespace game
