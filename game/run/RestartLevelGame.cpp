/*
 * Clears the checkpoint counter and reloads the scene, once per load; the level counters are not
 * touched.
 */
#include "game/run/RestartLevelGame.h"

#include "engine/core/Scene.h"
#include "game/economy/SaveKeys.h"

namespace game {

void RestartLevelGame::RestartLevels() {
  if (pressed_) return;
  pressed_ = true;
  scene().prefs().setInt(keys::kCheckpointsCaunt, 0);
  scene().reload();
}

}  // namespace game
