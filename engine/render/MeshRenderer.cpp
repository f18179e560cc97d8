/*
 * Generates the triangles of the unit shapes and keeps each scene's list of enabled mesh
 * renderers. Box and wedge are put together from quads, while sphere, capsule and cylinder are
 * profiles turned about y by lathe(). These builders list corners in any convenient order, and a
 * last pass flips the triangles that face inwards; the plane is written out with its winding
 * already right. primitiveMesh() serves one shared mesh per shape, whereas buildPrimitive() makes
 * a new one on each call.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Turns each triangle of a convex shape centred on the origin to face outwards.
void faceOutwards(std::vector<MeshTriangle>& tris) {
  for (MeshTriangle& t : tris) {
    // On a convex shape around the origin, an outward normal points the same way as the triangle's
    // centroid. Swapping two corners reverses the winding.
    Vec3 n = cross(t.b - t.a, t.c - t.a);
    if (dot(n, (t.a + t.b + t.c) / 3.f) < 0) std::swap(t.b, t.c);
  }
}

void quad(std::vector<MeshTriangle>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  auto add = [&](Vec3 p, Vec3 q, Vec3 r) {
    // Drops triangles without area. At a lathe's pole two corners of the quad coincide, so just
    // one of its triangles is real.
    if (cross(q - p, r - p).sqrLength() > 1e-10f) out.push_back({p, q, r});
  };
  add(a, b, c);
  add(a, c, d);
}

std::vector<MeshTriangle> box() {
  std::vector<MeshTriangle> t;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-h, h}) {
      auto p = [&](float u, float v) {
        float c[3];
        // The other two axes follow cyclically: for axis 1 (y), u runs along z and v along x.
        c[axis] = s;
        c[(axis + 1) % 3] = u;
        c[(axis + 2) % 3] = v;
        return Vec3{c[0], c[1], c[2]};
      };
      quad(t, p(-h, -h), p(h, -h), p(h, h), p(-h, h));
    }
  faceOutwards(t);
  return t;
}

// A surface of revolution about y from a profile of (radius, height) points, bottom to top.
std::vector<MeshTriangle> lathe(const std::vector<Vec2>& profile, int slices) {
  std::vector<MeshTriangle> t;
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int s = 0; s < slices; ++s) {
      float a0 = 2 * kPi * s / slices, a1 = 2 * kPi * (s + 1) / slices;
      auto p = [&](const Vec2& pr, float a) { return Vec3{pr.x * std::cos(a), pr.y, pr.x * std::sin(a)}; };
      quad(t, p(profile[i], a0), p(profile[i], a1), p(profile[i + 1], a1), p(profile[i + 1], a0));
    }
  faceOutwards(t);
  return t;
}

std::vector<Vec2> halfCircle(float yShift, bool upper, int stacks) {
  std::vector<Vec2> out;
  for (int i = 0; i <= stacks; ++i) {
    // The lower half runs from the pole to the equator, the upper from the equator to the top, so
    // points always go bottom to top.
    float th = (upper ? kPi * 0.5f : 0) + kPi * 0.5f * i / stacks;  // 0 = bottom pole
    out.push_back({0.5f * std::sin(th), yShift - 0.5f * std::cos(th)});
  }
  return out;
}

// A ramp: the full box's bottom and back, the top edge at the back (+z), a slope facing front-up.
std::vector<MeshTriangle> wedge() {
  const float h = 0.5f;
  Vec3 a{-h, -h, -h}, b{h, -h, -h}, c{h, -h, h}, d{-h, -h, h}, e{-h, h, h}, f{h, h, h};
  std::vector<MeshTriangle> t;
  quad(t, a, b, c, d);  // bottom
  quad(t, d, c, f, e);  // back
  quad(t, a, e, f, b);  // slope
  t.push_back({a, d, e});
  t.push_back({b, f, c});
  for (MeshTriangle& tri : t) {
    // The centroid of a wedge is not its box's centre: face out from the solid's own centre.
    Vec3 n = cross(tri.b - tri.a, tri.c - tri.a);
    // The solid's centre is the mean of its triangular side's corners, (0, -1/6, 1/6) for h = 0.5.
    if (dot(n, (tri.a + tri.b + tri.c) / 3.f - Vec3{0, -h / 3, h / 3}) < 0) std::swap(tri.b, tri.c);
  }
  return t;
}

}  // namespace

std::vector<MeshTriangle> buildPrimitive(PrimitiveType type, int segments) {
  const int n = std::clamp(segments, 3, 48);
  switch (type) {
    case PrimitiveType::Box:
      return box();
    case PrimitiveType::Wedge:
      return wedge();
    case PrimitiveType::Sphere: {
      const int stacks = std::max(2, n / 3);
      auto prof = halfCircle(0, false, stacks);
      auto top = halfCircle(0, true, stacks);
      // Both halves contain the equator, so the second copy is skipped.
      prof.insert(prof.end(), top.begin() + 1, top.end());
      return lathe(prof, n);
    }
    case PrimitiveType::Capsule: {
      const int stacks = std::max(2, n / 4);
      auto prof = halfCircle(-0.5f, false, stacks);
      auto top = halfCircle(0.5f, true, stacks);
      // Here both rims stay: they lie at y = -0.5 and 0.5, and the lathe joins them into the
      // straight side.
      prof.insert(prof.end(), top.begin(), top.end());
      return lathe(prof, n);
    }
    case PrimitiveType::Cylinder:
      // The points of radius 0 close the ends with flat caps.
      return lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, n);
    case PrimitiveType::Plane: {
      std::vector<MeshTriangle> t;
      const float h = 5;
      // Seen from above: cross(b - a, c - a) points up.
      t.push_back({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}});
      t.push_back({{-h, 0, -h}, {h, 0, h}, {h, 0, -h}});
      return t;
    }
  }
  return {};
}

const std::vector<MeshTriangle>& primitiveMesh(PrimitiveType type) {
  // Indexed by the enum's value, so the order must match PrimitiveType. Built on the first call.
  static const std::vector<MeshTriangle> meshes[6] = {
      buildPrimitive(PrimitiveType::Box, 4),      buildPrimitive(PrimitiveType::Sphere, 16),
      buildPrimitive(PrimitiveType::Capsule, 14), buildPrimitive(PrimitiveType::Cylinder, 18),
      buildPrimitive(PrimitiveType::Plane, 4),    buildPrimitive(PrimitiveType::Wedge, 4)};
  return meshes[static_cast<int>(type)];
}

void MeshRenderer::OnEnable() { scene().system<MeshRegistry>().add(this); }
void MeshRenderer::OnDisable() { scene().system<MeshRegistry>().remove(this); }

void MeshRegistry::remove(MeshRenderer* m) {
  auto it = std::find(meshes_.begin(), meshes_.end(), m);
  // Erasing in place keeps the others in the order they were switched on.
  if (it != meshes_.end()) meshes_.erase(it);
}

}  // namespace engine
