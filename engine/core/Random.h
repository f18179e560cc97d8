#pragma once
// Seedable randomness; a test seeds it to replay a run exactly.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }

  // Uniform in the closed range [min, max]; the bounds may come in either order.
  float range(float min, float max);
  // Uniform in the half-open range [min, max); returns min when the range is empty.
  int32_t range(int32_t min, int32_t max);
  float value() { return range(0.f, 1.f); }
  Vec3 insideUnitSphere();

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
