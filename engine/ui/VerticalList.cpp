/*
 * Stacks the list's active children from the top down and slides the whole column against its
 * parent's rectangle. Drag and wheel both go through setScrollOffset(), which clamps the offset
 * and lays out at once if the list is active and enabled. applyLayout() settles height, offset and
 * the list's own position before it places the children.
 */
#include "engine/ui/VerticalList.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void VerticalList::Awake() {
  RectTransform::of(gameObject());
  scene().system<UiSystem>().refresh(gameObject());
}

void VerticalList::OnDestroy() { scene().system<UiSystem>().refresh(gameObject()); }

RectTransform& VerticalList::rect() const { return RectTransform::of(gameObject()); }

float VerticalList::viewportHeight() const {
  GameObject* parent = gameObject().parent();
  RectTransform* vp = parent ? RectTransform::find(*parent) : nullptr;
  return vp ? vp->size().y : 0.f;
}

float VerticalList::contentHeight() const {
  float h = padding_.top + padding_.bottom;
  int shown = 0;
  for (Transform* t : transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeSelf() || child.isDestroyed()) continue;
    h += RectTransform::of(child).size().y;
    ++shown;
  }
  if (shown > 1) h += spacing_ * static_cast<float>(shown - 1);
  return h;
}

float VerticalList::maxScroll() const {
  float listHeight = fitHeight_ ? contentHeight() : rect().size().y;
  return std::max(0.f, listHeight - viewportHeight());
}

void VerticalList::setScrollOffset(float offset) {
  float max = maxScroll();
  // std::clamp would let a NaN through, so a non-finite offset goes back to the top instead.
  offset_ = std::isfinite(offset) ? std::clamp(offset, 0.f, max) : 0.f;
  if (isActiveAndEnabled()) applyLayout();
}

void VerticalList::applyLayout() {
  RectTransform& self = rect();
  if (fitHeight_) self.setHeight(contentHeight());
  // The range may have shrunk since the offset was set: an offset of 400 fits a 1000 high list in
  // a 600 viewport, but is cut to 100 once the list is 700 high.
  offset_ = std::clamp(offset_, 0.f, maxScroll());

  // Top edge on the viewport's top edge, moved up by the offset; the x placement stays the game's.
  if (GameObject* parent = gameObject().parent()) {
    if (RectTransform* vp = RectTransform::find(*parent)) {
      Vec2 size = self.size();
      float scaleY = transform().localScale().y;
      // With yMax 300, offset 40, height 1000, pivot 0.5 and scale 1, y is -160, which puts the
      // top edge at 340, 40 above the viewport's.
      float y = vp->localRect().yMax() + offset_ - size.y * (1.f - self.pivot().y) * scaleY;
      Vec3 lp = transform().localPosition();
      if (lp.y != y) transform().setLocalPosition({lp.x, y, lp.z});
      self.applyLayout();
    }
  }

  float cursor = padding_.top;
  for (Transform* t : transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeSelf() || child.isDestroyed()) continue;
    RectTransform& c = RectTransform::of(child);
    float h = c.size().y;
    Vec2 pivot = c.pivot();
    // Measured from the list's top edge, so it is negative going down: cursor 20, height 100 and
    // pivot 0.5 give -70, with the child's top at -20.
    float y = -cursor - h * (1.f - pivot.y);
    if (controlWidth_) {
      // Padding of 10 left and 30 right with pivot 0.5 gives x -10 and a width 40 less, so in a
      // 400 wide list the child spans 10 to 370.
      c.set({.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = pivot,
             .anchoredPosition = {padding_.left - (padding_.left + padding_.right) * pivot.x, y},
             .sizeDelta = {-(padding_.left + padding_.right), h}});
    } else {
      float w = c.size().x;
      c.set({.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = pivot,
             .anchoredPosition = {(padding_.left - padding_.right) * 0.5f + w * (pivot.x - 0.5f), y},
             .sizeDelta = {w, h}});
    }
    cursor += h + spacing_;
  }
}

void VerticalList::onBeginDrag(const PointerEvent& /*e*/) { dragging_ = true; }

// Dragging the content up shows what lies below: the offset grows.
void VerticalList::onDrag(const PointerEvent& e) { setScrollOffset(offset_ + e.delta.y); }

void VerticalList::onEndDrag(const PointerEvent& /*e*/) { dragging_ = false; }

// A wheel step away from the user scrolls back towards the top.
void VerticalList::onScroll(const PointerEvent& e) { setScrollOffset(offset_ - e.scrollDelta.y * wheelStep_); }

}  // namespace engine
