/*
 * Bounds how many particles an effect needs at once and blends its evenly spaced colours over a 0
 * to 1 range.
 */
#include "engine/fx/EffectDef.h"

#include <algorithm>
#include <cmath>

namespace engine {

int EffectDef::capacity() const {
  float stream = rate * std::max(lifetime.min, lifetime.max);
  return std::max(1, burst + static_cast<int>(std::ceil(stream)) + 1);
}

Color EffectDef::colorAt(float f) const {
  if (colors.empty()) return Color::white();
  if (colors.size() == 1) return colors.front();
  float x = std::clamp(f, 0.f, 1.f) * static_cast<float>(colors.size() - 1);
  // Capped so that i + 1 exists: with three colours, f = 1 gives x = 2, i = 1, t = 1, the last
  // colour.
  size_t i = std::min(static_cast<size_t>(x), colors.size() - 2);
  float t = x - static_cast<float>(i);
  const Color& a = colors[i];
  const Color& b = colors[i + 1];
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
