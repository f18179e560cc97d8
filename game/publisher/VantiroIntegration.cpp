/*
 * Forwards the game's level reports, arguments unchanged, to whichever SDK object is current. The
 * object is looked up anew at each call and never kept, so a report raised after the SDK is
 * destroyed is dropped instead of reaching a dead pointer.
 */
#include "game/publisher/VantiroIntegration.h"

#include "game/publisher/Vantiro.h"

namespace game {

void VantiroIntegration::RaiseLevelStartEvent(const std::string& level_id, bool measureFPS, const std::string& skin,
                                              const std::string& gameType) {
  if (Vantiro* sdk = Vantiro::current()) sdk->levelStart(level_id, measureFPS, skin, gameType);
}

void VantiroIntegration::RaiseLevelFinishedEvent(const std::string& level_id, LevelFinishedResult result,
                                                 const std::string& reason, const std::string& enemy,
                                                 const std::string& gameType) {
  if (Vantiro* sdk = Vantiro::current()) sdk->levelFinished(level_id, result, reason, enemy, gameType);
}

}  // namespace game
