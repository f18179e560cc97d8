/*
 * Counts up to a target, then holds a finished flag until the next start or stop.
 */
#include "game/arena/FT_Timer.h"

namespace game {

void FT_Timer::StartTimer(float timerTarget) {
  if (timerTarget < 0) {
    _timerActive = false;
    _timerFinished = true;
    return;
  }
  _timer = 0;
  _timerTarget = timerTarget;
  _timerActive = true;
  _timerFinished = false;
}

// Leaves the timer neither active nor finished, so an owner waiting for it keeps waiting.
void FT_Timer::StopTimer() {
  _timer = 0;
  _timerActive = false;
  _timerFinished = false;
}

void FT_Timer::UpdateTimer(float deltaTime) {
  if (!_timerActive) return;
  _timer += deltaTime;
  if (_timer > _timerTarget) {
    _timerActive = false;
    _timerFinished = true;
  }
}

}  // namespace game
