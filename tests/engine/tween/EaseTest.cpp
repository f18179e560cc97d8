/*
 * Checks evaluate() in two ways: against a table of known values, and by scanning some curves for
 * overshoot. The table pins two inner points of each listed curve, along with its ends and the
 * clamping beyond them. The scan finds the peaks that two points can miss.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Expected results at t = 0.25 and t = 0.5. InQuad, for example, is t * t: 0.0625 and 0.25;
// OutQuad is 1 - (1 - t)², which gives 0.4375 and 0.75.
struct EaseCase {
  Ease ease;
  float quarter, half;
};

// Reference values of the standard curves at t = 0.25 and 0.5.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.2500000f, 0.5000000f},     {Ease::InQuad, 0.0625000f, 0.2500000f},
    {Ease::OutQuad, 0.4375000f, 0.7500000f},    {Ease::InOutQuad, 0.1250000f, 0.5000000f},
    {Ease::InSine, 0.0761205f, 0.2928932f},     {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5000000f},  {Ease::InCubic, 0.0156250f, 0.1250000f},
    {Ease::OutCubic, 0.5781250f, 0.8750000f},   {Ease::InOutCubic, 0.0625000f, 0.5000000f},
    {Ease::InElastic, -0.0055243f, -0.0156250f}, {Ease::OutElastic, 0.9116117f, 1.0156250f},
    {Ease::InOutElastic, 0.0119694f, 0.5000000f}, {Ease::InBack, -0.0641366f, -0.0876975f},
    {Ease::OutBack, 0.8174097f, 1.0876975f},    {Ease::InOutBack, -0.0996818f, 0.5000000f},
    {Ease::InBounce, 0.0273438f, 0.2343750f},   {Ease::OutBounce, 0.4726562f, 0.7656250f},
    {Ease::InOutBounce, 0.1171875f, 0.5000000f},
};

TEST(Ease, CurvesMatchTheStandardFormulasAndEndExactly) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly; only the inner points get a tolerance for rounding.
    EXPECT_EQ(evaluate(c.ease, 0.f), 0.f);
    EXPECT_EQ(evaluate(c.ease, 1.f), 1.f);
    EXPECT_NEAR(evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(evaluate(c.ease, 0.5f), c.half, 1e-5f);
    // Out of range is clamped rather than extrapolated.
    EXPECT_EQ(evaluate(c.ease, -0.5f), 0.f);
    EXPECT_EQ(evaluate(c.ease, 1.5f), 1.f);
  }
}

TEST(Ease, ElasticAndBackOvershootOthersStayInRange) {
  auto extremes = [](Ease e) {
    // Starting from 0 and 1, these move only when a sample leaves the unit range.
    float lo = 0, hi = 1;
    for (int i = 0; i <= 1000; ++i) {
      float v = evaluate(e, static_cast<float>(i) / 1000.f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_GT(extremes(Ease::OutElastic).second, 1.2f);
  EXPECT_LT(extremes(Ease::InElastic).first, -0.2f);
  // At t = 0.5 this curve is at 1.0877, still under the bound, so the scan has to come close to
  // the peak to pass.
  EXPECT_GT(extremes(Ease::OutBack).second, 1.09f);
  for (Ease e : {Ease::OutQuad, Ease::InOutCubic, Ease::OutSine, Ease::OutBounce}) {
    auto [lo, hi] = extremes(e);
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f);
  }
}

}  // namespace
}  // namespace engine
