#pragma once
// Contrast between colours as readability guidelines measure it (relative luminance of sRGB).
#include <cmath>

#include "engine/ui/Color.h"

namespace engine {

inline float relativeLuminance(Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// From 1 (no contrast) to 21 (black on white); alpha is ignored.
inline float contrastRatio(Color a, Color b) {
  float la = relativeLuminance(a), lb = relativeLuminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}

// `top` drawn with its alpha over the opaque `under`.
inline Color over(Color top, Color under) {
  float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// Black or white, whichever `c` reads better on (never below 4.58 : 1).
inline Color readableBehind(Color c) {
  return contrastRatio(c, Color::black()) >= contrastRatio(c, Color::white()) ? Color::black() : Color::white();
}

}  // namespace engine
