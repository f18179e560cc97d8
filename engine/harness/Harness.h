#pragma once
// Steps a scene with a fixed frame time and an injected clock, as tests and the script runner do.
#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"

namespace engine {

class Harness {
 public:
  static constexpr float kFrameTime = 1.f / 60.f;

  // With no store given, the scene keeps its progress in memory.
  explicit Harness(Preferences* prefs = nullptr, uint64_t seed = 1);

  Scene& scene() { return scene_; }
  ManualClock& clock() { return clock_; }
  Preferences& prefs() { return scene_.prefs(); }
  Log& log() { return Log::get(); }

  void load(std::function<void(Scene&)> builder) { scene_.load(std::move(builder)); }
  // Runs whole frames; a load requested during them happens at the frame's end, as in play.
  void frames(int n);
  // Runs as many frames as cover `seconds` of game time.
  void wait(float seconds);
  // Moves the wall clock, as time away from the game does.
  void clockMinutes(int64_t minutes) { clock_.advanceMinutes(minutes); }
  // Switches the store the scene writes to (a relaunch on the same file).
  void setPrefs(Preferences* prefs) { scene_.setPrefs(prefs); }

 private:
  ManualClock clock_;
  Scene scene_;
};

}  // namespace engine
