/*
 * Keeps the scale, size and offset that relate screen pixels to canvas units. Each accepted change
 * of reference, mode or screen size recomputes all three together, and the two conversions only
 * read them. Unusable sizes are turned away at the setters, which keeps the divisions sound.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
bool usableSize(Vec2 s) { return std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0 && s.y > 0; }
}  // namespace

void Canvas::setReferenceResolution(Vec2 r) {
  if (!usableSize(r)) {
    log().warning("canvas \"" + gameObject().path() + "\": reference resolution " + std::to_string(r.x) + "x" +
                  std::to_string(r.y) + " ignored (must be positive)");
    return;
  }
  reference_ = r;
  recompute();
}

void Canvas::setScaleMode(ScaleMode m) {
  mode_ = m;
  recompute();
}

void Canvas::setScreenSize(float width, float height) {
  // A minimised window reports 0×0: keep the last usable size rather than divide by it.
  if (!usableSize({width, height})) return;
  screen_ = {width, height};
  recompute();
}

void Canvas::recompute() {
  float sx = screen_.x / reference_.x, sy = screen_.y / reference_.y;
  switch (mode_) {
    case ScaleMode::Letterbox:
      scale_ = std::min(sx, sy);
      size_ = reference_;
      // Splits the leftover space evenly: a 1080x2400 screen with a 1080x1920 reference gives
      // scale 1 and offset (0, 240).
      offset_ = {(screen_.x - reference_.x * scale_) * 0.5f, (screen_.y - reference_.y * scale_) * 0.5f};
      break;
    case ScaleMode::MatchWidth:
      scale_ = sx;
      // A 540x1200 screen with a 1080 wide reference gives scale 0.5 and a canvas 2400 units high.
      size_ = {reference_.x, screen_.y / scale_};
      offset_ = {};
      break;
    case ScaleMode::MatchHeight:
      scale_ = sy;
      size_ = {screen_.x / scale_, reference_.y};
      offset_ = {};
      break;
  }
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const { return (screen - offset_) * (1.f / scale_); }
Vec2 Canvas::canvasToScreen(Vec2 canvas) const { return canvas * scale_ + offset_; }

void Canvas::Awake() {
  RectTransform::of(gameObject());
  UiSystem& ui = scene().system<UiSystem>();
  ui.addCanvas(*this);
  // Comes last so that the root rectangle takes the size held after registration.
  applyLayout();
}

void Canvas::OnDestroy() { scene().system<UiSystem>().removeCanvas(*this); }

// Recomputing does not touch the root rectangle; a new size reaches it only through this call.
void Canvas::applyLayout() {
  RectTransform::of(gameObject()).set({.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                       .anchoredPosition = {0, 0}, .sizeDelta = size_});
}

}  // namespace engine
