#pragma once
// A small count-up timer the arena's hero and enemies use for every delay. A new timer reads as
// finished, so an owner waiting for a finished timer acts at once.

namespace game {

class FT_Timer {
 public:
  // A negative target finishes the timer at once and keeps what it had counted.
  void StartTimer(float timerTarget);
  void StopTimer();
  // Once per frame by the owner, with the frame's duration.
  void UpdateTimer(float deltaTime);

  bool IsActive() const { return _timerActive; }
  bool IsFinished() const { return _timerFinished; }
  float GetValue() const { return _timer; }

 private:
  float _timer = 0;
  float _timerTarget = 0;
  bool _timerActive = false;
  bool _timerFinished = true;
};

}  // namespace game
