#pragma once
// The arena's per-frame rates (the camera's blend, a shot's distance per frame) are tuned for 60
// frames a second; they step on this fixed 60 Hz tick, so 30 fps plays exactly like 60.
#include <cmath>

namespace game {

class ArenaTicks {
 public:
  static constexpr double kRate = 60;

  // Whole ticks that the frame's duration completes.
  int advance(float deltaTime) {
    // The epsilon keeps a 1/60 s frame from rounding down to no tick.
    pending_ += deltaTime * kRate;
    int n = static_cast<int>(std::floor(pending_ + 1e-4));
    pending_ -= n;
    return n;
  }

 private:
  double pending_ = 0;
};

}  // namespace game
