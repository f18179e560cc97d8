#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/SoftRaster.h"

namespace engine {

namespace {

// Slightly wider than the view, so edges are cut outside the viewport's clip rectangle.
constexpr float kGuard = 1.05f;
constexpr int kMaxPoly = 12;
// A shadow is two rings, darker toward the middle, a hair above the ground it lies on.
constexpr int kShadowSides = 10;
constexpr float kShadowRings[] = {1.f, 0.62f};
constexpr float kShadowAlpha = 0.2f;  // the outer ring's; each ring inward adds as much
constexpr float kShadowLift = 0.02f;
// A spark's streak is where it flew in this long.
constexpr float kStreakSeconds = 0.045f;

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

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// toSdl without its four library roundings: this runs for every triangle.
SDL_Color vertexColor(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

// The view's planes and projection, and the paths from a world triangle to the lists.
class WorldRenderer::Builder {
 public:
  enum class Layer { Ground, Decal, Shadow, Sorted };

  Builder(WorldRenderer& w, const WorldView& view) : w_(w), view_(view) {
    toView_ = view.rotation.normalized().conjugate();
    const float aspect = view.viewport.w / view.viewport.h;
    lightView_ = toView_ * -w.light.direction.normalized();
    planes_[count_++] = {0, 0, 1, -view.nearClip};
    planes_[count_++] = {0, 0, -1, view.farClip};
    if (view.orthographic) {
      float hh = view.orthographicSize, hw = hh * aspect;
      sx_ = 1 / hw;
      sy_ = 1 / hh;
      planes_[count_++] = {-1, 0, 0, hw * kGuard};
      planes_[count_++] = {1, 0, 0, hw * kGuard};
      planes_[count_++] = {0, -1, 0, hh * kGuard};
      planes_[count_++] = {0, 1, 0, hh * kGuard};
    } else {
      float f = 1.f / std::tan(std::clamp(view.fieldOfView, 1.f, 179.f) * kDegToRad * 0.5f);
      sx_ = f / aspect;
      sy_ = f;
      planes_[count_++] = {-sx_, 0, kGuard, 0};
      planes_[count_++] = {sx_, 0, kGuard, 0};
      planes_[count_++] = {0, -sy_, kGuard, 0};
      planes_[count_++] = {0, sy_, kGuard, 0};
    }
  }

  Vec3 toView(Vec3 world) const { return toView_ * (world - view_.position); }

  // Whether any of a ball (in view space) can be seen.
  bool inView(Vec3 centre, float radius) const {
    for (int p = 0; p < count_; ++p) {
      const Plane& pl = planes_[p];
      float n = std::sqrt(pl.a * pl.a + pl.b * pl.b + pl.c * pl.c);
      if (pl.eval(centre) < -radius * n) return false;
    }
    return true;
  }

  // Where the next shapes' own space lies: one matrix from it to the view, so each corner costs
  // nine multiplies instead of two quaternion turns.
  void place(const Frame& f) {
    const Quat r = toView_ * f.rotation;
    axes_[0] = r * Vec3{f.scale.x, 0, 0};
    axes_[1] = r * Vec3{0, f.scale.y, 0};
    axes_[2] = r * Vec3{0, 0, f.scale.z};
    origin_ = toView(f.position);
  }

  // A lit face of a solid in the placed space, dropped when it faces away.
  void face(const MeshTriangle& t, Color color, Layer layer, float bias = 0) {
    Vec3 v[3] = {local(t.a), local(t.b), local(t.c)};
    Vec3 n = cross(v[1] - v[0], v[2] - v[0]);
    // The eye is the view's origin; an orthographic view looks along +z.
    if (view_.orthographic ? n.z >= 0 : dot(n, v[0]) >= 0) return;
    n = n.normalized();
    float k = std::clamp(w_.light.ambient + w_.light.diffuse * std::max(0.f, dot(n, lightView_)), 0.f, 1.f);
    add(v, {color.r * k, color.g * k, color.b * k, color.a}, layer, bias);
  }

  // An unlit triangle already in view space, seen from either side.
  void add(const Vec3 (&v)[3], Color color, Layer layer, float bias = 0) {
    Vec3 poly[kMaxPoly], tmp[kMaxPoly];
    int n = 3;
    std::copy(v, v + 3, poly);
    float depth = (v[0].z + v[1].z + v[2].z) / 3.f - bias;
    // Most triangles lie wholly inside every plane: they need no clipping at all.
    unsigned cut = 0;
    for (int p = 0; p < count_; ++p) {
      const bool a = planes_[p].eval(v[0]) < 0, b = planes_[p].eval(v[1]) < 0, c = planes_[p].eval(v[2]) < 0;
      if (a && b && c) return;
      if (a || b || c) cut |= 1u << p;
    }
    for (int p = 0; cut && p < count_ && n >= 3; ++p) {
      if (!(cut & (1u << p))) continue;
      n = clip(planes_[p], poly, n, tmp);
      std::copy(tmp, tmp + n, poly);
    }
    if (n < 3) return;
    SDL_Color c = vertexColor(color);
    auto& scratch = w_.scratch_;
    Tri tri{depth, static_cast<uint32_t>(scratch.size()), 0, c.a < 255};
    SDL_FPoint first = project(poly[0]);
    for (int i = 1; i + 1 < n; ++i) {
      SDL_FPoint b = project(poly[i]), d = project(poly[i + 1]);
      for (SDL_FPoint p : {first, b, d}) scratch.push_back(SDL_Vertex{p, c, {0, 0}});
      tri.count += 3;
    }
    std::vector<Tri>* lists[] = {&w_.ground_, &w_.decals_, &w_.shadows_, &w_.sorted_};
    lists[static_cast<int>(layer)]->push_back(tri);
  }

  // Rings that do not overlap, darker inward: each pixel is blended once.
  void shadow(Vec3 centre, float radius) {
    const float pi = 3.14159265358979f;
    centre.y += kShadowLift;
    auto at = [&](float r, int i) {
      float a = 2 * pi * static_cast<float>(i) / kShadowSides;
      return toView(centre + Vec3{std::cos(a) * r, 0, std::sin(a) * r});
    };
    const Vec3 mid = toView(centre);
    constexpr int kRings = sizeof(kShadowRings) / sizeof(kShadowRings[0]);
    for (int ring = 0; ring < kRings; ++ring) {
      const float outer = radius * kShadowRings[ring];
      const float inner = ring + 1 < kRings ? radius * kShadowRings[ring + 1] : 0;
      const Color c{0, 0, 0, kShadowAlpha * static_cast<float>(ring + 1)};
      for (int i = 0; i < kShadowSides; ++i) {
        Vec3 o0 = at(outer, i), o1 = at(outer, i + 1);
        if (inner <= 0) {
          Vec3 fan[3] = {mid, o1, o0};
          add(fan, c, Layer::Shadow);
          continue;
        }
        Vec3 i0 = at(inner, i), i1 = at(inner, i + 1);
        Vec3 q0[3] = {i0, o1, o0}, q1[3] = {i0, i1, o1};
        add(q0, c, Layer::Shadow);
        add(q1, c, Layer::Shadow);
      }
    }
  }

  void particle(const EffectDef& d, const ParticleEffect::Particle& p) {
    Vec3 at = toView(p.position), v[3];
    Color c;
    if (particleTriangle(d, p, at, toView(p.position - p.velocity * kStreakSeconds) - at, v, c)) add(v, c, Layer::Sorted);
  }

 private:
  SDL_FPoint project(Vec3 p) const {
    float nx = p.x * sx_, ny = p.y * sy_;
    if (!view_.orthographic) {
      nx /= p.z;
      ny /= p.z;
    }
    return {view_.viewport.x + (nx + 1) * 0.5f * view_.viewport.w,
            view_.viewport.y + (1 - ny) * 0.5f * view_.viewport.h};
  }

  WorldRenderer& w_;
  const WorldView& view_;
  Quat toView_;
  Vec3 local(Vec3 p) const { return origin_ + axes_[0] * p.x + axes_[1] * p.y + axes_[2] * p.z; }

  Vec3 lightView_;    // toward the light, in view space
  Vec3 axes_[3], origin_;  // the placed space in view space
  float sx_ = 1, sy_ = 1;
  Plane planes_[6];
  int count_ = 0;
};

const std::vector<SDL_Vertex>& WorldRenderer::build(Scene& scene, const WorldView& view) {
  ground_.clear();
  decals_.clear();
  shadows_.clear();
  sorted_.clear();
  scratch_.clear();
  vertices_.clear();
  runs_.clear();
  if (view.viewport.w <= 0 || view.viewport.h <= 0) return vertices_;
  Builder b(*this, view);
  using Layer = Builder::Layer;
  // Unique across renderers: models cache their frames by stamp, and every screenshot draws through a
  // renderer of its own; a per-renderer count would hand the second one the first one's poses.
  static uint64_t lastStamp = 0;
  stamp_ = ++lastStamp;

  if (MeshRegistry* meshes = scene.findSystem<MeshRegistry>())
    for (MeshRenderer* mesh : meshes->meshes()) {
      if (mesh->color.a <= 0) continue;
      const Transform& tr = mesh->transform();
      b.place(Frame{tr.position(), tr.rotation(), tr.lossyScale()});
      for (const MeshTriangle& t : primitiveMesh(mesh->primitive))
        b.face(t, mesh->color, mesh->ground ? Layer::Ground : Layer::Sorted);
    }

  if (ModelRegistry* models = scene.findSystem<ModelRegistry>())
    for (ModelRenderer* m : models->models()) {
      const ModelDef* def = m->model();
      if (!def || m->tint.a <= 0) continue;
      const Frame& root = m->worldFrame(stamp_);
      const float reach = def->boundsRadius * std::max({root.scale.x, root.scale.y, root.scale.z});
      if (!b.inView(b.toView(root.apply(def->boundsCentre)), reach)) continue;
      const std::vector<Frame>& frames = m->partFrames(stamp_);
      for (size_t i = 0; i < def->parts.size(); ++i) {
        const ModelPart& part = def->parts[i];
        const Frame& f = frames[i];
        const Color c = times(part.color, m->tint);
        if (c.a <= 0) continue;
        const float partReach = part.boundsRadius * std::max({f.scale.x, f.scale.y, f.scale.z});
        if (!b.inView(b.toView(f.apply(part.boundsCentre)), partReach)) continue;
        const Layer layer = part.floor == 1 ? Layer::Ground : part.floor == 2 ? Layer::Decal : Layer::Sorted;
        b.place(f);
        for (const MeshTriangle& t : part.mesh) b.face(t, c, layer, part.bias);
      }
      if (m->shadow && def->shadowRadius > 0) {
        b.shadow(root.position, def->shadowRadius * std::max(root.scale.x, root.scale.z));
      }
    }

  if (ParticleRegistry* fx = scene.findSystem<ParticleRegistry>())
    for (ParticleEffect* e : fx->effects()) {
      const EffectDef* d = e->effect();
      if (!d || d->space != EffectDef::Space::World) continue;
      for (const ParticleEffect::Particle& p : e->particles()) b.particle(*d, p);
    }

  auto farFirst = [](const Tri& x, const Tri& y) { return x.depth > y.depth; };
  std::sort(ground_.begin(), ground_.end(), farFirst);
  std::sort(decals_.begin(), decals_.end(), farFirst);
  std::sort(sorted_.begin(), sorted_.end(), farFirst);
  vertices_.reserve(scratch_.size());
  for (const auto* list : {&ground_, &decals_, &shadows_, &sorted_})
    for (const Tri& t : *list) {
      auto first = static_cast<uint32_t>(vertices_.size());
      if (runs_.empty() || runs_.back().blend != t.blend) runs_.push_back({first, 0, t.blend});
      runs_.back().count += t.count;
      for (uint32_t i = 0; i < t.count; ++i) vertices_.push_back(scratch_[t.first + i]);
    }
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
  if (canRasterise(software_) && !v.empty()) {
    SDL_RenderFlush(renderer);  // what the renderer queued lies below the world
    for (const Run& r : runs_) rasterise(software_, clipRect, v.data() + r.first, r.count, r.blend);
    SDL_RenderSetClipRect(renderer, hadClip ? &oldClip : nullptr);
    return v.size() / 3;
  }
  // Opaque runs unblended: the software renderer blends every pixel otherwise.
  for (const Run& r : runs_) {
    SDL_SetRenderDrawBlendMode(renderer, r.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, nullptr, v.data() + r.first, static_cast<int>(r.count), nullptr, 0);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer, hadClip ? &oldClip : nullptr);
  return v.size() / 3;
}

}  // namespace engine
