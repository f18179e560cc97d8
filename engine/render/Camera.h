#pragma once
// A camera: where the world is seen from (its object's position and rotation, scale ignored) and
// how that maps to the window. Headless math only; the renderer draws with its matrices.
//
// Screen points are pixels from the window's bottom-left corner, y upwards, as the input model and
// the interface use them; their z is the depth in world units along the camera's view axis (its
// forward, +z). The viewport is the rectangle of the window the camera draws into, in fractions of
// the window's size from the same corner.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mat4.h"
#include "engine/ui/Rect.h"

namespace engine {

class Scene;

struct CameraRay {
  Vec3 origin;     // on the near plane
  Vec3 direction;  // unit length
  Vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  // Designer data.
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the view's height, world units
  float nearClip = 0.3f;
  float farClip = 1000;
  Rect viewport{0, 0, 1, 1};

  // The window every camera of the scene maps to; the app sets it when the window changes.
  static void setScreenSize(Scene& scene, int width, int height);
  Vec2 screenSize() const;
  // The viewport in pixels.
  Rect pixelRect() const;
  // Width over height of the viewport in pixels.
  float aspect() const;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  // A point behind the camera comes out with a negative z (and mirrored x, y).
  Vec3 worldToScreenPoint(Vec3 world) const;
  // The world point under a screen point (x, y in pixels) at depth z along the view axis.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  CameraRay screenPointToRay(Vec2 screen) const;

  // The enabled camera on an object tagged "MainCamera", else the first camera enabled; null if none.
  static Camera* main(Scene& scene);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 viewHalfExtents(float depth) const;  // half width and height of the view at a depth
};

}  // namespace engine
