/*
 * Plain float value types with inline arithmetic, where +X is right, +Y is up and +Z is forward.
 * Results come back by value; only the compound assignments on Vec3 change an object in place.
 * Quat builds on Vec3: angleAxis turns an angle in degrees into a quaternion, euler multiplies
 * three of those, and multiplying by a Vec3 rotates it. Rotation expects a unit quaternion, so
 * normalize one that has drifted through repeated products.
 */
#pragma once
// Small vector and quaternion types for transforms, physics and drawing.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Exact comparison of components.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;
  float sqrLength() const { return x * x + y * y + z * z; }
  float length() const { return std::sqrt(sqrLength()); }
  // A vector no longer than 1e-5 gives the zero vector instead of a division by almost nothing, so
  // callers cannot count on unit length.
  Vec3 normalized() const {
    float l = length();
    return l > 1e-5f ? *this / l : Vec3{};
  }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of arguments sets the sign: cross(right, up) is forward, cross(up, right) is its
// opposite.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// t is not clamped: 1.5 lands half the distance beyond b. Pass it through clamp01 to stay between
// the ends.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Lands exactly on the target once it is within reach, so repeated calls do not overshoot: with
// maxStep 3, x goes from 0 towards 10 as 3, 6, 9, 10. The 1e-6 test keeps d / l from dividing by
// zero.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float l = d.length();
  return (l <= maxStep || l < 1e-6f) ? to : from + d / l * maxStep;
}
// eps bounds the distance between the points, not each axis; squaring it saves the root.
inline bool approx(Vec3 a, Vec3 b, float eps = 1e-4f) { return (a - b).sqrLength() <= eps * eps; }

constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979f;

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // Compares components, not rotations: q and its negation turn a vector the same way but are
  // unequal.
  constexpr bool operator==(const Quat&) const = default;

  // Order matters: (a * b) * v rotates v by b first, then by a.
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Expands q * v * conjugate(q) into two cross products, which holds for unit length only. For 90
  // degrees about up and v = forward, t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last term
  // takes away v, leaving right.
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.f;
    return v + t * w + cross(u, t);
  }
  // Equals the inverse rotation only at unit length.
  Quat conjugate() const { return {-x, -y, -z, w}; }
  Quat normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-8f ? Quat{x / l, y / l, z / l, w / l} : identity();
  }

  static Quat angleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    // Half the angle, because rotating a vector applies the quaternion twice: 90 degrees gives s
    // and w of about 0.707.
    float h = degrees * kDegToRad * 0.5f, s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // Z, then X, then Y, as game editors apply Euler angles in degrees.
  static Quat euler(float xDeg, float yDeg, float zDeg) {
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
           angleAxis(zDeg, Vec3::forward());
  }
  static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
  Vec3 eulerAngles() const;
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat slerp(Quat a, Quat b, float t);
  static float angle(Quat a, Quat b);
  static Quat rotateTowards(Quat from, Quat to, float maxDegrees);
};

inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace engine
