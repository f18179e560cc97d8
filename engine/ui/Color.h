/*
 * Builds and combines colours as plain values without clamping, so a factor above 1 in shade or a
 * t outside 0..1 in mix can push a channel out of range.
 */
#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0..1.
#include <cstdint>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Red is the highest of the three bytes: 0xff8000 gives r 1, g about 0.502 and b 0.
constexpr Color hexColor(uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

constexpr Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace engine
