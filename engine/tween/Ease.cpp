/*
 * Turns linear progress into eased progress with pure arithmetic and no stored state. The entry
 * point settles both ends first, then picks one closed formula per curve, so the formulas only
 * ever see progress strictly between 0 and 1. The bounce curves share one helper, mirrored or
 * halved as needed.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness that meet at height 1. At t = 1/d the first gives 7.5625 /
// 7.5625 = 1, and the second starts there with 0.25 + 0.75 = 1 before dipping to 0.75.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float evaluate(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // NaN too
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InElastic:
      // Just above t = 0 this is about -0.0005, not 0; the early return supplies the exact start.
      return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * (2.f * kPi / 3.f));
    case Ease::OutElastic:
      return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    case Ease::InOutElastic: {
      constexpr float c = 2.f * kPi / 4.5f;
      return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f
                      : std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) / 2.f + 1.f;
    }
    case Ease::InBack:
      // Dips below zero before rising: t = 0.5 gives about -0.088.
      return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBack * 1.525f;
      float u = 2.f * t;
      return t < 0.5f ? u * u * ((c + 1.f) * u - c) / 2.f
                      : ((u - 2.f) * (u - 2.f) * ((c + 1.f) * (u - 2.f) + c) + 2.f) / 2.f;
    }
    case Ease::InBounce:
      return 1.f - outBounce(1.f - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
      // 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
  }
  return t;
}

}  // namespace engine
