/*
 * Builds placement and projection matrices and applies them to points and directions. The
 * factories start from the identity and write just the entries that differ. Products read right to
 * left: in a * b, b acts on the vector first. After a perspective matrix w holds the view depth,
 * which transformPoint divides by, while transformDirection enters with w = 0 and so ignores
 * translation.
 */
#pragma once
// A 4×4 matrix for cameras and drawing, column-major (m[column][row]), acting on column vectors.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 t);
  static Mat4 rotation(Quat q);
  static Mat4 scaling(Vec3 s);
  // Scale acts first, so the translation is neither stretched nor turned: with t = (5, 0, 0), no
  // rotation and a scale of 2, the point (1, 0, 0) lands at (7, 0, 0).
  static Mat4 trs(Vec3 t, Quat r, Vec3 s) { return translation(t) * rotation(r) * scaling(s); }
  // Left-handed, looking along +z: depth `near` maps to -1 and `far` to 1; w is the view depth.
  static Mat4 perspective(float fovYDegrees, float aspect, float near, float far);
  // Depth maps to -1 to 1 as in perspective, but w stays 1, so size on screen does not change with
  // depth.
  static Mat4 orthographic(float halfWidth, float halfHeight, float near, float far);

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  // The point with w = 1, divided by the resulting w.
  Vec3 transformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const;
  // The general inverse; a singular matrix gives the identity.
  Mat4 inverse() const;
};

inline Mat4 Mat4::translation(Vec3 t) {
  Mat4 r;
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

inline Mat4 Mat4::rotation(Quat q) {
  // Columns are the rotated axes.
  Vec3 cx = q * Vec3::right(), cy = q * Vec3::up(), cz = q * Vec3::forward();
  Mat4 r;
  r.m[0][0] = cx.x, r.m[0][1] = cx.y, r.m[0][2] = cx.z;
  r.m[1][0] = cy.x, r.m[1][1] = cy.y, r.m[1][2] = cy.z;
  r.m[2][0] = cz.x, r.m[2][1] = cz.y, r.m[2][2] = cz.z;
  return r;
}

inline Mat4 Mat4::scaling(Vec3 s) {
  Mat4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

inline Mat4 Mat4::perspective(float fovYDegrees, float aspect, float near, float far) {
  // The cotangent of half the vertical angle: 90 degrees gives 1, so a point with y equal to its
  // depth lands on the top edge.
  float f = 1.f / std::tan(fovYDegrees * kDegToRad * 0.5f);
  Mat4 r;
  r.m[0][0] = f / aspect;
  r.m[1][1] = f;
  // With near 1 and far 3 this entry is 2 and the offset below is -3: depth 1 gives -1 over w = 1,
  // depth 3 gives 3 over w = 3, which is 1. near and far must differ.
  r.m[2][2] = (far + near) / (far - near);
  r.m[3][2] = -2.f * far * near / (far - near);
  r.m[2][3] = 1.f;
  // The identity left a 1 here, which would add to the depth that the line above copies into w.
  r.m[3][3] = 0.f;
  return r;
}

inline Mat4 Mat4::orthographic(float halfWidth, float halfHeight, float near, float far) {
  Mat4 r;
  r.m[0][0] = 1.f / halfWidth;
  r.m[1][1] = 1.f / halfHeight;
  // With near 1 and far 3 the scale is 1 and the offset -2, so depth 1 maps to -1 and depth 3 to
  // 1.
  r.m[2][2] = 2.f / (far - near);
  r.m[3][2] = -(far + near) / (far - near);
  return r;
}

inline Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      // Column c of the product is this matrix applied to column c of `o`.
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

inline Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

inline Vec3 Mat4::transformPoint(Vec3 p) const {
  Vec4 r = *this * Vec4{p.x, p.y, p.z, 1.f};
  // A w of about zero has no finite image; the point is then returned undivided rather than as
  // infinities.
  float inv = std::fabs(r.w) > 1e-12f ? 1.f / r.w : 1.f;
  return {r.x * inv, r.y * inv, r.z * inv};
}

inline Vec3 Mat4::transformDirection(Vec3 d) const {
  Vec4 r = *this * Vec4{d.x, d.y, d.z, 0.f};
  return {r.x, r.y, r.z};
}

inline Mat4 Mat4::inverse() const {
  // Cofactor expansion on the flat column-major array.
  const float* a = &m[0][0];
  float inv[16];
  // inv receives the cofactors already transposed, in the same column-major layout, so dividing by
  // the determinant is all that remains.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The first row of inv times the first column of the matrix gives the determinant without
  // further cofactors.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, so very small scales count as singular too: a uniform scale of 1e-7 has
  // a determinant of 1e-21 and gives the identity.
  if (std::fabs(det) < 1e-20f) return identity();
  Mat4 r;
  float* out = &r.m[0][0];
  for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
  return r;
}

}  // namespace engine
