/*
 * Turns anchors, pivot and anchored position into the transform's local position, and reads direct
 * transform edits back the other way. written_ holds the last position both sides agreed on:
 * takeTransformEdit compares against it and writeTransform renews it. Setters that move the
 * reference point take up a pending edit first, then change the fields, then write; otherwise the
 * edit would be measured from the new reference. Sizes are worked out on demand by walking up the
 * parents.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform& RectTransform::of(GameObject& go) {
  if (RectTransform* r = find(go)) return *r;
  return *go.add<RectTransform>();
}

RectTransform* RectTransform::find(const GameObject& go) {
  if (UiSystem* ui = go.scene().findSystem<UiSystem>())
    if (RectTransform* r = ui->rectTransformOf(go)) return r;
  // Not registered yet: built inside a batch, or on an object that has not been shown.
  return go.get<RectTransform>();
}

void RectTransform::Awake() { scene().system<UiSystem>().refresh(gameObject()); }
void RectTransform::OnDestroy() { scene().system<UiSystem>().refresh(gameObject()); }

void RectTransform::set(const RectDef& d) {
  // The canvas sets its root's rectangle at every pass: the same values are no edit (a moved
  // transform counts through the transform).
  if (!(d.anchorMin == anchorMin_ && d.anchorMax == anchorMax_ && d.pivot == pivot_ && d.sizeDelta == sizeDelta_))
    noteSceneEdit();
  takeTransformEdit();
  anchorMin_ = d.anchorMin;
  anchorMax_ = d.anchorMax;
  pivot_ = d.pivot;
  sizeDelta_ = d.sizeDelta;
  anchored_ = d.anchoredPosition;
  writeTransform();
}

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  if (!p) return nullptr;
  // A parent without a rectangle is looked up again at each call, so one added later is found.
  if (p != parentSeen_ || !parentCache_) {
    parentSeen_ = p;
    parentCache_ = find(p->gameObject());
  }
  return parentCache_.get();
}

// Without a parent rectangle this is sizeDelta alone, whatever the anchors.
Vec2 RectTransform::size() const {
  Vec2 parentSize = {};
  if (RectTransform* p = parentRect()) parentSize = p->size();
  return mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::localRect() const {
  Vec2 s = size();
  return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

// A parent 200 wide with pivot 0.5 spans -100..100; anchors 0.25 and 0.75 give -50 and 50, and
// this object's pivot 0 picks -50.
Vec2 RectTransform::anchorReference() const {
  Rect pr{};
  if (RectTransform* p = parentRect()) pr = p->localRect();
  Vec2 lo = pr.min() + mul(pr.size(), anchorMin_);
  Vec2 hi = pr.min() + mul(pr.size(), anchorMax_);
  return lo + mul(hi - lo, pivot_);
}

void RectTransform::takeTransformEdit() const {
  Vec3 lp = transform().localPosition();
  // The NaN start value equals nothing, so the first call takes up wherever the transform already
  // is.
  if (lp == written_) return;
  Vec2 ref = anchorReference();
  anchored_ = {lp.x - ref.x, lp.y - ref.y};
  written_ = lp;
}

void RectTransform::writeTransform() {
  Vec2 ref = anchorReference();
  Vec3 lp = transform().localPosition();
  Vec3 want{ref.x + anchored_.x, ref.y + anchored_.y, lp.z};
  // Skipping an equal write keeps a settled layout pass from counting as a transform edit.
  if (!(want == lp)) transform().setLocalPosition(want);
  written_ = want;
}

void RectTransform::applyLayout() {
  takeTransformEdit();
  writeTransform();
}

Vec2 RectTransform::anchoredPosition() const {
  takeTransformEdit();
  return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  noteSceneEdit();
  takeTransformEdit();
  anchored_ = p;
  writeTransform();
}

void RectTransform::setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  noteSceneEdit();
  takeTransformEdit();
  anchorMin_ = min;
  anchorMax_ = max;
  writeTransform();
}

void RectTransform::setPivot(Vec2 p) {
  noteSceneEdit();
  takeTransformEdit();
  pivot_ = p;
  writeTransform();
}

// The object's own size plays no part in its anchor reference, so its position stays; children
// follow at their next applyLayout.
void RectTransform::setSizeDelta(Vec2 s) {
  noteSceneEdit();
  sizeDelta_ = s;
}

// Solves size() for sizeDelta: with a parent 400 wide and anchors 0 and 1, a width of 300 stores
// -100.
void RectTransform::setSize(Vec2 s) {
  noteSceneEdit();
  Vec2 parentSize = {};
  if (RectTransform* p = parentRect()) parentSize = p->size();
  sizeDelta_ = s - mul(parentSize, anchorMax_ - anchorMin_);
}

void RectTransform::fillParent(Vec2 insetMin, Vec2 insetMax) {
  noteSceneEdit();
  takeTransformEdit();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  // Insets 10 and 30 with pivot 0.5 give a sizeDelta of -40 and an anchored position of -10.
  sizeDelta_ = Vec2{} - insetMin - insetMax;
  // The pivot's point of the inset box, measured from the pivot's point of the parent box.
  anchored_ = {insetMin.x - (insetMin.x + insetMax.x) * pivot_.x, insetMin.y - (insetMin.y + insetMax.y) * pivot_.y};
  writeTransform();
}

Rect RectTransform::rect() const {
  Rect r = localRect();
  const Transform& t = transform();
  Vec3 corners[4] = {t.transformPoint({r.xMin(), r.yMin(), 0}), t.transformPoint({r.xMax(), r.yMin(), 0}),
                     t.transformPoint({r.xMin(), r.yMax(), 0}), t.transformPoint({r.xMax(), r.yMax(), 0})};
  Vec2 lo{corners[0].x, corners[0].y}, hi = lo;
  for (const Vec3& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return Rect::fromMinMax(lo, hi);
}

bool RectTransform::contains(Vec2 canvasPoint) const {
  Vec3 s = transform().lossyScale();
  // Uses the same limit as stepInto in UiSystem, so both tests agree on which scales are
  // degenerate.
  if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
  Vec3 local = transform().inverseTransformPoint({canvasPoint.x, canvasPoint.y, transform().position().z});
  return localRect().contains({local.x, local.y});
}

}  // namespace engine
