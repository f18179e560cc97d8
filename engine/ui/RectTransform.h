#pragma once
// The rectangle of an interface object, placed against its parent's rectangle by anchors.
//
// Units are canvas units (see Canvas.h): x to the right, y upwards, origin at the canvas's
// bottom-left corner, so `transform().position()` of a UI object is its pivot point in canvas units
// and pointer positions arrive in the same space.
//
// Placement follows the usual anchor model:
//   anchors    anchorMin/anchorMax are fractions of the parent's rectangle; equal anchors pin a point,
//              different ones stretch the rectangle with the parent.
//   size       = parent size × (anchorMax − anchorMin) + sizeDelta
//   position   localPosition = anchor reference point + anchoredPosition, where the reference point is
//              the point of the anchor box at the fraction `pivot`.
//   pivot      the point of the rectangle (as fractions of its size) that sits at the position and
//              that scale and rotation turn about.
//
// Transform edits win. The transform stays the one truth for where the object is: when code moves the
// transform directly (setLocalPosition, setPosition, a reparent that keeps the world position), the
// next read or layout pass takes the anchored position from where the transform now is. The layout
// pass only rewrites the position when the parent's rectangle or the anchors moved the reference
// point, keeping the anchored position. So a child centred in its parent with setLocalPosition({0,0,0})
// stays centred, a dragged element stays under the pointer, and a tween of the anchored position moves
// the transform at once.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// Everything a builder usually sets at once; unset fields keep the defaults (a centred 100×100 box).
struct RectDef {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
};

class RectTransform : public Component {
 public:
  // The object's RectTransform, added when it has none.
  static RectTransform& of(GameObject& go);
  // The object's RectTransform or null.
  static RectTransform* find(const GameObject& go);

  void set(const RectDef& d);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void setAnchorMin(Vec2 a);
  void setAnchorMax(Vec2 a);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 p);
  void setSizeDelta(Vec2 s);
  void setAnchoredPosition(Vec2 p);
  // Keeps the anchors and sets sizeDelta so the rectangle has this size (in its own units).
  void setSize(Vec2 size);
  void setWidth(float w) { setSize({w, size().y}); }
  void setHeight(float h) { setSize({size().x, h}); }
  // Stretches to the parent's rectangle with these insets (left/bottom, right/top, in parent units).
  void fillParent(Vec2 insetMin = {}, Vec2 insetMax = {});

  // Size in the object's own units (before its transform's scale).
  Vec2 size() const;
  // The rectangle in the object's own space: the pivot is at (0, 0).
  Rect localRect() const;
  // The rectangle in canvas units, after every scale (the bounding box if rotated).
  Rect rect() const;
  // Whether a canvas point lies inside the rectangle, honouring scale and rotation. An object scaled to
  // nothing along an axis contains no point.
  bool contains(Vec2 canvasPoint) const;

  // The layout pass: take up a direct transform edit, then place the transform from the anchors.
  // The interface system runs it over the tree every frame; call it to see a change at once.
  void applyLayout();

  void Awake() override;
  void OnDestroy() override;

 private:
  RectTransform* parentRect() const;
  Vec2 anchorReference() const;
  void takeTransformEdit() const;
  void writeTransform();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchored_{};
  // The local position last written or taken up; a different one means code moved the transform.
  mutable Vec3 written_{NAN, NAN, NAN};
  mutable const Transform* parentSeen_ = nullptr;
  mutable Ref<RectTransform> parentCache_;
};

}  // namespace engine
