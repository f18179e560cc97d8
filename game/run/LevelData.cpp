/*
 * Bounds-checked lookups into the level lists. A missing level gives null, which the nested
 * lookups pass on, so a caller tests only the final result.
 */
#include "game/run/LevelData.h"

namespace game {

namespace {

template <class T>
const T* at(const std::vector<T>& v, int32_t i) {
  // Points into the vector itself, so it is valid only while that list is not resized.
  return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

const Wave* LevelDataShooter::wave(int32_t level) const { return at(Waves, level); }

const ZombiPrefab* LevelDataShooter::checkpoint(int32_t level, int32_t index) const {
  const Wave* w = wave(level);
  return w ? at(w->Checkpoints, index) : nullptr;
}

const ChestsPrefab* LevelDataShooter::chests(int32_t level, int32_t index) const {
  const Wave* w = wave(level);
  return w ? at(w->CountChestsCheckpoints, index) : nullptr;
}

int32_t LevelDataShooter::maxPatron(int32_t level, int32_t best) const {
  const Wave* w = wave(level);
  const int32_t* m = w ? at(w->maxCauntPatron, best) : nullptr;
  // A caller cannot tell a missing entry from a stored 0.
  return m ? *m : 0;
}

}  // namespace game
