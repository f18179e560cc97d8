/*
 * Plays a sound when the hero dies and when the run is finished, driven only by the two events it
 * listens to while enabled.
 */
#include "game/run/RunFeedback.h"

#include "engine/fx/SoundSource.h"
#include "game/run/FinishLevelShooter.h"
#include "game/run/PlayerController.h"

namespace game {

void RunFeedback::OnEnable() {
  // PlayerController raises this once per run, so later contacts with the dead hero do not repeat
  // the sound.
  PlayerController::OnGameRestart.subscribe(this, &RunFeedback::death);
  FinishLevelShooter::OnGameOver.subscribe(this, &RunFeedback::finish);
}

void RunFeedback::OnDisable() {
  PlayerController::OnGameRestart.unsubscribe(this, &RunFeedback::death);
  FinishLevelShooter::OnGameOver.unsubscribe(this, &RunFeedback::finish);
}

void RunFeedback::death() {
  if (sound) sound->playOneShot("death");
}

void RunFeedback::finish() {
  // Without a sound source the event passes silently.
  if (sound) sound->playOneShot("finish");
}

}  // namespace game
