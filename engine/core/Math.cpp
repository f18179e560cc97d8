/*
 * Converts quaternions to Euler angles, builds them from a view direction, and interpolates and
 * measures between them. Stepping toward a rotation builds on the other two: angle gives the
 * distance and slerp covers the permitted share of it.
 */
#include "engine/core/Math.h"

namespace engine {

Vec3 Quat::eulerAngles() const {
  // Inverse of euler(): q = Ry * Rx * Rz.
  float sx = 2.f * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.f, 1.f);
  float ex = std::asin(sx);
  float ey, ez;
  // Near a pitch of 90 degrees, yaw and roll turn about the same axis and cannot be separated. The
  // other branch gives the whole turn to yaw and sets roll to 0.
  if (std::fabs(sx) < 0.9999f) {
    ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
    ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
  } else {
    ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
    ez = 0.f;
  }
  auto wrap = [](float d) { return d < 0.f ? d + 360.f : d; };
  return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() < 1e-10f) return identity();
  Vec3 r = cross(up, f).normalized();
  // When `up` is parallel to forward the cross product vanishes, so the Z axis stands in, and
  // after that a fixed right.
  if (r.sqrLength() < 1e-10f) r = cross(Vec3{0, 0, 1}, f).normalized();
  if (r.sqrLength() < 1e-10f) r = Vec3::right();
  Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch divides by a component that is well away from zero. No rotation has trace 3, so s
  // is 4 and w is 1.
  if (tr > 0.f) {
    float s = std::sqrt(tr + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negation are the same rotation; flipping one takes the shorter arc.
  if (d < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) approaches zero, so a normalized linear blend replaces the
  // division.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1.f - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(Quat a, Quat b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // The dot product is the cosine of half the angle, so 0.7071 gives 90 degrees. Values rounded
  // above 1 would break acos.
  return d >= 1.f ? 0.f : 2.f * std::acos(d) * kRadToDeg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
  float a = angle(from, to);
  // Returning here also keeps the division below away from zero. With 90 degrees to go and 30
  // allowed, slerp gets one third.
  if (a <= 1e-4f) return to;
  return slerp(from, to, std::min(1.f, maxDegrees / a));
}

}  // namespace engine
