/*
 * Shows the display level and, on the button, reports the win, advances the stored counters and
 * reloads. The display level keeps growing while the run level wraps.
 */
#include "game/run/NextLevelGame.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/economy/SaveKeys.h"
#include "game/publisher/VantiroIntegration.h"

namespace game {

void NextLevelGame::Start() {
  if (levelText) levelText->setText(std::to_string(scene().prefs().getInt(keys::kLevelAnalyst, 0)));
}

void NextLevelGame::NextLevel() {
  if (pressed_) return;
  pressed_ = true;
  engine::Preferences& prefs = scene().prefs();
  // Sent before the counter moves on, so it names the level just won.
  VantiroIntegration::RaiseLevelFinishedEvent(std::to_string(prefs.getInt(keys::kLevelAnalyst, 0)),
                                              LevelFinishedResult::win, "", "", "");
  prefs.setInt(keys::kLevelAnalyst, prefs.getInt(keys::kLevelAnalyst, 0) + 1);
  prefs.setInt(keys::kLevelShooterGame, prefs.getInt(keys::kLevelShooterGame, 0) + 1);
  prefs.setInt(keys::kCheckpointsCaunt, 0);
  // Winning run level 14 stores 15, which is replaced by 1 after the event.
  if (prefs.getInt(keys::kLevelShooterGame, 0) > kLastRunLevel) {
    OnFinishItem.raise();
    prefs.setInt(keys::kLevelShooterGame, 1);
  }
  scene().reload();
}

}  // namespace game
