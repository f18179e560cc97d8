#pragma once
// The reports the game hands to the publisher's SDK. Without an SDK (a bare test scene) they do nothing.
#include <string>

#include "game/publisher/LevelFinishedResult.h"

namespace game {

class VantiroIntegration {
 public:
  static void RaiseLevelStartEvent(const std::string& level_id, bool measureFPS, const std::string& skin,
                                   const std::string& gameType);
  static void RaiseLevelFinishedEvent(const std::string& level_id, LevelFinishedResult result,
                                      const std::string& reason, const std::string& enemy,
                                      const std::string& gameType);
};

}  // namespace game
