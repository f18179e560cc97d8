#pragma once
// The player's own settings, kept in the store beside the game's progress under keys of their own.
#include <cstdint>
#include <string_view>

#include "engine/core/Preferences.h"

namespace game {

struct Settings {
  static constexpr std::string_view kSoundKey = "settings.sound";  // 1 on, 0 off
  static constexpr std::string_view kVolumeKey = "settings.volume";  // tenths, 0..10
  static constexpr std::string_view kReducedMotionKey = "settings.reducedMotion";  // 1 on, 0 off
  static constexpr std::string_view kFpsKey = "settings.fps";  // 30 or 60
  static constexpr int32_t kVolumeSteps = 10;

  bool soundOn = true;
  int32_t volumeTenths = kVolumeSteps;
  bool reducedMotion = false;
  int32_t framesPerSecond = 60;

  float effectsVolume() const { return static_cast<float>(volumeTenths) / kVolumeSteps; }

  // A stored value out of range or of the wrong kind reads as the default, with one log line each.
  static Settings load(const engine::Preferences& prefs);
  // The frame rate alone, without a log line: the window loop asks every frame.
  static int32_t storedFramesPerSecond(const engine::Preferences& prefs);
};

}  // namespace game
