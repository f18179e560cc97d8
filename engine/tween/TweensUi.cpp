// Interface tweens, apart so that a program without the interface system links without it.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The component pointers below live as long as their object, and a tween never outlives its object.
RectTransform* rectOf(GameObject* go) { return go && !go->isDestroyed() ? RectTransform::find(*go) : nullptr; }

}  // namespace

// The rectangle is looked up once, when the tween is created, and the callbacks keep that pointer.
// Without a rectangle no tween is made.
TweenHandle Tweens::moveAnchored(GameObject* go, Vec2 to, float duration, TweenOptions opts) {
  RectTransform* r = rectOf(go);
  if (!r) return {};
  return value(
      go, [r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->setAnchoredPosition(p); }, to, duration,
      std::move(opts));
}

TweenHandle Tweens::moveAnchoredX(GameObject* go, float x, float duration, TweenOptions opts) {
  RectTransform* r = rectOf(go);
  if (!r) return {};
  // The setter reads y afresh on each step, so an X and a Y tween can run on one object together
  // without overwriting each other.
  return value(
      go, [r] { return r->anchoredPosition().x; },
      [r](float v) { r->setAnchoredPosition({v, r->anchoredPosition().y}); }, x, duration, std::move(opts));
}

TweenHandle Tweens::moveAnchoredY(GameObject* go, float y, float duration, TweenOptions opts) {
  RectTransform* r = rectOf(go);
  if (!r) return {};
  // Mirrors the X version: x is read again at each write.
  return value(
      go, [r] { return r->anchoredPosition().y; },
      [r](float v) { r->setAnchoredPosition({r->anchoredPosition().x, v}); }, y, duration, std::move(opts));
}

TweenHandle Tweens::fade(GameObject* go, float alphaTo, float duration, TweenOptions opts) {
  if (!go || go->isDestroyed()) return {};
  // The choice is made once at the start; a CanvasGroup added later does not take over a fade
  // already running on the Graphic. No clamp is needed here, as setAlpha limits the value itself.
  if (CanvasGroup* g = go->get<CanvasGroup>())
    return value(
        go, [g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, alphaTo, duration, std::move(opts));
  // Elastic and back curves overshoot, so alpha is held to 0..1 before it goes into the colour.
  if (Graphic* g = go->get<Graphic>())
    return value(
        go, [g] { return g->color().a; }, [g](float a) { g->setColor(g->color().withAlpha(clamp01(a))); }, alphaTo,
        duration, std::move(opts));
  return {};
}

}  // namespace engine
