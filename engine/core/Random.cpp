/*
 * Draws numbers from one shared engine, so the order and number of calls decide what later calls
 * return. A replay from the same seed must make the same calls.
 */
#include "engine/core/Random.h"

namespace engine {

float Random::range(float min, float max) {
  if (min > max) std::swap(min, max);
  // 24 random bits over [0, 2^24] makes both ends reachable.
  uint64_t bits = engine_() % ((1u << 24) + 1u);
  float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
  return min + (max - min) * t;
}

int32_t Random::range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Subtracts in 64 bits because the full int32 span does not fit in 32. For 3 and 6 the span is
  // 3, giving 3, 4 or 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(min + static_cast<int64_t>(engine_() % span));
}

// Draws points in the enclosing cube until one falls in the ball, about 52% of tries, so the
// number of draws used varies.
Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
    if (p.sqrLength() <= 1.f) return p;
  }
}

}  // namespace engine
