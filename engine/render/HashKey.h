#pragma once
// Hashing for the drawing caches: their keys are looked up every frame, so they are small structs
// and text is looked up through string views (StringHash), never copied for the lookup.
#include <cstddef>
#include <cstdint>

#include "engine/core/Preferences.h"  // StringHash

namespace engine {

inline size_t hashCombine(size_t seed, size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace engine
