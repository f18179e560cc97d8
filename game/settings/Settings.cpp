/*
 * Reads each setting from the store over its default, checking type and range on the way. A
 * missing key keeps the default silently, a bad one keeps it with a warning, and the frame rate
 * can also be read alone without the warning.
 */
#include "game/settings/Settings.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {

enum class Read { Absent, Ok, Bad };

// The stored integer under `key`, or why there is none. The store answers a text entry with the
// default, so two different defaults tell a text entry from an integer.
Read readInt(const engine::Preferences& prefs, std::string_view key, bool (*valid)(int32_t), int32_t& out) {
  // `out` is written only on Ok, so callers put the default in it beforehand.
  if (!prefs.hasKey(key)) return Read::Absent;
  const int32_t lo = prefs.getInt(key, std::numeric_limits<int32_t>::min());
  const int32_t hi = prefs.getInt(key, std::numeric_limits<int32_t>::max());
  // A text entry answers with both defaults, which differ; a stored 7 answers 7 twice and goes on
  // to the range check.
  if (lo != hi || !valid(lo)) return Read::Bad;
  out = lo;
  return Read::Ok;
}

bool isFlag(int32_t v) { return v == 0 || v == 1; }
bool isVolume(int32_t v) { return v >= 0 && v <= Settings::kVolumeSteps; }
bool isFps(int32_t v) { return v == 30 || v == 60; }

// `value` comes in holding the default and keeps it unless a valid entry is found.
void loadInt(const engine::Preferences& prefs, std::string_view key, bool (*valid)(int32_t), int32_t& value,
             std::string_view expected) {
  const int32_t def = value;
  if (readInt(prefs, key, valid, value) == Read::Bad)
    engine::log().warning("settings: stored \"" + std::string(key) + "\" is not " + std::string(expected) +
                          "; using " + std::to_string(def));
}

void loadFlag(const engine::Preferences& prefs, std::string_view key, bool& value) {
  int32_t v = value ? 1 : 0;
  loadInt(prefs, key, isFlag, v, "the integer 0 or 1");
  value = v == 1;
}

}  // namespace

Settings Settings::load(const engine::Preferences& prefs) {
  Settings s;
  loadFlag(prefs, kSoundKey, s.soundOn);
  loadInt(prefs, kVolumeKey, isVolume, s.volumeTenths, "an integer from 0 to 10");
  loadFlag(prefs, kReducedMotionKey, s.reducedMotion);
  loadInt(prefs, kFpsKey, isFps, s.framesPerSecond, "the integer 30 or 60");
  return s;
}

// The result is ignored on purpose: absent or bad, `fps` still holds the default.
int32_t Settings::storedFramesPerSecond(const engine::Preferences& prefs) {
  int32_t fps = Settings{}.framesPerSecond;
  readInt(prefs, kFpsKey, isFps, fps);
  return fps;
}

}  // namespace game
