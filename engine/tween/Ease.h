#pragma once
// Ease curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; elastic and back overshoot).
namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  InCubic,
  OutCubic,
  InOutCubic,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Progress outside 0..1 is clamped, so the ends are exact whatever the curve's rounding.
float evaluate(Ease ease, float t);

}  // namespace engine
