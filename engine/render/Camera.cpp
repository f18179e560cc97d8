/*
 * Converts between world space and window pixels for one camera, and keeps per scene the enabled
 * cameras and the window size they share. The viewport in pixels gives the aspect, the aspect
 * gives the view's half extents at a depth, and both point conversions scale by those extents.
 * worldToScreenPoint returns the view depth in z, so feeding its result to screenToWorldPoint
 * leads back to the same point. OnEnable and OnDisable keep the list that main() searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Per scene, so tests with several scenes and a reload never see another scene's cameras.
class Cameras : public SceneSystem {
 public:
  explicit Cameras(Scene&) {}
  std::vector<Camera*> enabled;  // in the order they were switched on
  Vec2 screen{1080, 1920};
};

constexpr float kTiny = 1e-12f;

}  // namespace

void Camera::setScreenSize(Scene& scene, int width, int height) {
  // At least one pixel each way, so a window reported as 0 by 0 cannot bring a zero size into the
  // aspect.
  scene.system<Cameras>().screen = {static_cast<float>(std::max(1, width)),
                                    static_cast<float>(std::max(1, height))};
}

Vec2 Camera::screenSize() const { return scene().system<Cameras>().screen; }

Rect Camera::pixelRect() const {
  Vec2 s = screenSize();
  return {viewport.x * s.x, viewport.y * s.y, viewport.width * s.x, viewport.height * s.y};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.width > 0 && r.height > 0 ? r.width / r.height : 1.f;
}

Vec2 Camera::viewHalfExtents(float depth) const {
  // Orthographic views ignore the depth. In perspective the view widens with it: 60 degrees at
  // depth 10 gives 10 * tan(30°), about 5.77 up and down.
  float halfH = orthographic ? orthographicSize : depth * std::tan(fieldOfView * kDegToRad * 0.5f);
  return {halfH * aspect(), halfH};
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // The inverse of the camera's placement: shift the camera to the origin first, then undo its
  // rotation. The conjugate inverts a unit quaternion.
  return Mat4::rotation(t.rotation().conjugate()) * Mat4::translation(-t.position());
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    Vec2 h = viewHalfExtents(0);
    return Mat4::orthographic(h.x, h.y, nearClip, farClip);
  }
  return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Transform& t = transform();
  Vec3 v = t.rotation().conjugate() * (world - t.position());
  // Perspective divides by the depth; a point at the camera itself maps to the centre.
  Vec2 half = viewHalfExtents(v.z);
  float nx = std::fabs(half.x) > kTiny ? v.x / half.x : 0.f;
  float ny = std::fabs(half.y) > kTiny ? v.y / half.y : 0.f;
  Rect r = pixelRect();
  return {r.x + (nx + 1.f) * 0.5f * r.width, r.y + (ny + 1.f) * 0.5f * r.height, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  Rect r = pixelRect();
  float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.f - 1.f : 0.f;
  float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.f - 1.f : 0.f;
  Vec2 half = viewHalfExtents(screen.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * Vec3{nx * half.x, ny * half.y, screen.z};
}

CameraRay Camera::screenPointToRay(Vec2 screen) const {
  Vec3 nearPoint = screenToWorldPoint({screen.x, screen.y, nearClip});
  // A second point on the same pixel, one unit deeper, gives the direction in both projections;
  // orthographic rays come out parallel to the view axis.
  Vec3 further = screenToWorldPoint({screen.x, screen.y, nearClip + 1.f});
  return {nearPoint, (further - nearPoint).normalized()};
}

void Camera::OnEnable() { scene().system<Cameras>().enabled.push_back(this); }

void Camera::OnDisable() {
  auto& list = scene().system<Cameras>().enabled;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main(Scene& scene) {
  Cameras* cams = scene.findSystem<Cameras>();
  if (!cams) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : cams->enabled) {
    // A destroyed object's camera may still be listed.
    if (c->gameObject().isDestroyed()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
