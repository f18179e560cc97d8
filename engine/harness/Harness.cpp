#include "engine/harness/Harness.h"

#include <cmath>

namespace engine {

Harness::Harness(Preferences* prefs, uint64_t seed) {
  scene_.setClock(&clock_);
  scene_.setPrefs(prefs);
  scene_.random().seed(seed);
}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) scene_.step(kFrameTime);
}

void Harness::wait(float seconds) {
  // Rounded so that "wait 0.1" is 6 frames, not 7.
  frames(static_cast<int>(std::lround(seconds / kFrameTime)));
}

}  // namespace engine
