#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

// Slightly wider than the view, so edges are cut outside the viewport's clip rectangle.
constexpr float kGuard = 1.05f;
constexpr int kMaxPoly = 12;

struct Plane {
  float a, b, c, d;  // a·x + b·y + c·z + d >= 0 is inside
  float eval(Vec3 p) const { return a * p.x + b * p.y + c * p.z + d; }
};

int clip(const Plane& pl, const Vec3* in, int n, Vec3* out) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    Vec3 p = in[i], q = in[(i + 1) % n];
    float dp = pl.eval(p), dq = pl.eval(q);
    if (dp >= 0 && m < kMaxPoly) out[m++] = p;
    if ((dp >= 0) != (dq >= 0) && m < kMaxPoly) out[m++] = lerp(p, q, dp / (dp - dq));
  }
  return m;
}

}  // namespace

const std::vector<SDL_Vertex>& WorldRenderer::build(Scene& scene, const WorldView& view) {
  ground_.clear();
  sorted_.clear();
  scratch_.clear();
  vertices_.clear();
  MeshRegistry* registry = scene.findSystem<MeshRegistry>();
  if (!registry || view.viewport.w <= 0 || view.viewport.h <= 0) return vertices_;

  const Quat toView = view.rotation.normalized().conjugate();
  const float aspect = view.viewport.w / view.viewport.h;
  const Vec3 lightTo = -light.direction.normalized();
  const Vec3 forward = view.rotation * Vec3::forward();

  float sx, sy;  // view x, y to normalised device units: x / z (perspective) or x (orthographic)
  Plane planes[6];
  int planeCount = 0;
  planes[planeCount++] = {0, 0, 1, -view.nearClip};
  planes[planeCount++] = {0, 0, -1, view.farClip};
  if (view.orthographic) {
    float hh = view.orthographicSize, hw = hh * aspect;
    sx = 1 / hw;
    sy = 1 / hh;
    planes[planeCount++] = {-1, 0, 0, hw * kGuard};
    planes[planeCount++] = {1, 0, 0, hw * kGuard};
    planes[planeCount++] = {0, -1, 0, hh * kGuard};
    planes[planeCount++] = {0, 1, 0, hh * kGuard};
  } else {
    float f = 1.f / std::tan(std::clamp(view.fieldOfView, 1.f, 179.f) * kDegToRad * 0.5f);
    sx = f / aspect;
    sy = f;
    planes[planeCount++] = {-sx, 0, kGuard, 0};
    planes[planeCount++] = {sx, 0, kGuard, 0};
    planes[planeCount++] = {0, -sy, kGuard, 0};
    planes[planeCount++] = {0, sy, kGuard, 0};
  }
  auto project = [&](Vec3 p) -> SDL_FPoint {
    float nx = p.x * sx, ny = p.y * sy;
    if (!view.orthographic) {
      nx /= p.z;
      ny /= p.z;
    }
    return {view.viewport.x + (nx + 1) * 0.5f * view.viewport.w, view.viewport.y + (1 - ny) * 0.5f * view.viewport.h};
  };

  for (MeshRenderer* mesh : registry->meshes()) {
    if (mesh->color.a <= 0) continue;
    const Transform& tr = mesh->transform();
    const Vec3 pos = tr.position(), scl = tr.lossyScale();
    const Quat rot = tr.rotation();
    for (const MeshTriangle& t : primitiveMesh(mesh->primitive)) {
      Vec3 w[3] = {pos + rot * scale(scl, t.a), pos + rot * scale(scl, t.b), pos + rot * scale(scl, t.c)};
      Vec3 n = cross(w[1] - w[0], w[2] - w[0]).normalized();
      Vec3 centre = (w[0] + w[1] + w[2]) / 3.f;
      Vec3 toEye = view.orthographic ? -forward : view.position - centre;
      if (dot(n, toEye) <= 0) continue;  // facing away

      Vec3 poly[kMaxPoly], tmp[kMaxPoly];
      int count = 3;
      for (int i = 0; i < 3; ++i) poly[i] = toView * (w[i] - view.position);
      float depth = (poly[0].z + poly[1].z + poly[2].z) / 3.f;
      for (int p = 0; p < planeCount && count >= 3; ++p) {
        count = clip(planes[p], poly, count, tmp);
        std::copy(tmp, tmp + count, poly);
      }
      if (count < 3) continue;

      float k = std::clamp(light.ambient + light.diffuse * std::max(0.f, dot(n, lightTo)), 0.f, 1.f);
      SDL_Color c = toSdl({mesh->color.r * k, mesh->color.g * k, mesh->color.b * k, mesh->color.a});
      Tri tri{depth, static_cast<uint32_t>(scratch_.size()), 0};
      SDL_FPoint first = project(poly[0]);
      for (int i = 1; i + 1 < count; ++i) {
        SDL_FPoint b = project(poly[i]), d = project(poly[i + 1]);
        for (SDL_FPoint p : {first, b, d}) scratch_.push_back(SDL_Vertex{p, c, {0, 0}});
        tri.count += 3;
      }
      (mesh->ground ? ground_ : sorted_).push_back(tri);
    }
  }

  auto farFirst = [](const Tri& a, const Tri& b) { return a.depth > b.depth; };
  std::sort(ground_.begin(), ground_.end(), farFirst);
  std::sort(sorted_.begin(), sorted_.end(), farFirst);
  vertices_.reserve(scratch_.size());
  for (const auto* list : {&ground_, &sorted_})
    for (const Tri& t : *list) vertices_.insert(vertices_.end(), scratch_.begin() + t.first, scratch_.begin() + t.first + t.count);
  return vertices_;
}

size_t WorldRenderer::draw(SDL_Renderer* renderer, Scene& scene, const WorldView& view) {
  const std::vector<SDL_Vertex>& v = build(scene, view);
  SDL_Rect clipRect{static_cast<int>(std::floor(view.viewport.x)), static_cast<int>(std::floor(view.viewport.y)),
                    static_cast<int>(std::ceil(view.viewport.w)), static_cast<int>(std::ceil(view.viewport.h))};
  SDL_bool hadClip = SDL_RenderIsClipEnabled(renderer);
  SDL_Rect oldClip;
  SDL_RenderGetClipRect(renderer, &oldClip);
  SDL_RenderSetClipRect(renderer, &clipRect);
  if (background.a > 0) {
    SDL_Color c = toSdl(background);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer, &clipRect);
  }
  if (!v.empty()) SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
  SDL_RenderSetClipRect(renderer, hadClip ? &oldClip : nullptr);
  return v.size() / 3;
}

}  // namespace engine
