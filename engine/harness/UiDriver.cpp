/*
 * Plays taps and drags into the scene's Input as mouse or touch events, running one frame after
 * each so the scene handles it before the next. Objects are first turned into screen points; tap,
 * drag and press then all end in gesture, which sends down, moves and up. The aim is fixed before
 * the press, so an object that moves during the gesture is not followed.
 */
#include "engine/harness/UiDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::optional<Vec2> UiDriver::screenPointOf(GameObject& go) {
  Canvas* canvas = go.getInParent<Canvas>();
  RectTransform* rect = RectTransform::find(go);
  if (!canvas || !rect) return std::nullopt;
  // A frame would lay the tree out before the press arrives; do the same for the aim.
  harness_.scene().system<UiSystem>().layout();
  return canvas->canvasToScreen(rect->rect().center());
}

Vec2 UiDriver::emptyPoint() {
  UiSystem& ui = harness_.scene().system<UiSystem>();
  ui.layout();
  Vec2 screen = ui.screenSize();
  constexpr int kSteps = 24;
  for (int y = 0; y <= kSteps; ++y)
    for (int x = 0; x <= kSteps; ++x) {
      // Points are cell centres of a 25 by 25 grid, so none lies on the screen's edge: a width of
      // 1000 gives x from 20 to 980.
      Vec2 p{screen.x * (0.5f + x) / (kSteps + 1), screen.y * (0.5f + y) / (kSteps + 1)};
      if (!ui.raycast(p)) return p;
    }
  return {-10, -10};
}

void UiDriver::down(Vec2 p) {
  Input& in = harness_.scene().system<Input>();
  if (touch_)
    in.touchBegin(0, p);
  else
    in.pointerDown(0, p);
  harness_.frames(1);
}

void UiDriver::move(Vec2 p) {
  Input& in = harness_.scene().system<Input>();
  if (touch_)
    in.touchMove(0, p);
  else
    in.pointerMove(p);
  harness_.frames(1);
}

void UiDriver::up(Vec2 p) {
  Input& in = harness_.scene().system<Input>();
  if (touch_)
    in.touchEnd(0, p);
  else
    in.pointerUp(0, p);
  harness_.frames(1);
}

void UiDriver::gesture(const std::vector<Vec2>& path) {
  if (path.empty()) return;
  down(path.front());
  // Comparing i + 1 with the size avoids unsigned wrap and leaves the last point to up; a path of
  // one point presses and releases there.
  for (size_t i = 1; i + 1 < path.size(); ++i) move(path[i]);
  up(path.back());
}

void UiDriver::tapAt(Vec2 screen) { gesture({screen, screen}); }

bool UiDriver::tap(GameObject& go) {
  auto p = screenPointOf(go);
  if (!p) {
    log().warning("ui driver: cannot tap \"" + go.path() + "\": it has no rectangle on a canvas");
    return false;
  }
  tapAt(*p);
  return true;
}

void UiDriver::drag(Vec2 from, Vec2 to) {
  std::vector<Vec2> path{from};
  // The eighth move already reaches the target, so the release adds no distance: from x 0 to 80
  // the moves are 10, 20 and so on up to 80.
  for (int i = 1; i <= kDragMoves; ++i) path.push_back(from + (to - from) * (static_cast<float>(i) / kDragMoves));
  path.push_back(to);
  gesture(path);
}

bool UiDriver::drag(GameObject& from, Vec2 toScreen) {
  auto p = screenPointOf(from);
  if (!p) {
    log().warning("ui driver: cannot drag \"" + from.path() + "\": it has no rectangle on a canvas");
    return false;
  }
  drag(*p, toScreen);
  return true;
}

bool UiDriver::drag(GameObject& from, GameObject& to) {
  auto q = screenPointOf(to);
  if (!q) {
    log().warning("ui driver: cannot drag onto \"" + to.path() + "\": it has no rectangle on a canvas");
    return false;
  }
  return drag(from, *q);
}

bool UiDriver::dragToNothing(GameObject& from) { return drag(from, emptyPoint()); }

bool UiDriver::press(Button& b) {
  auto p = screenPointOf(b.gameObject());
  if (!p) {
    log().warning("ui driver: cannot press \"" + b.gameObject().path() + "\": it has no rectangle on a canvas");
    return false;
  }
  // The click goes to the nearest click handler above what the pointer hits.
  GameObject* receiver = nullptr;
  for (GameObject* g = harness_.scene().system<UiSystem>().raycast(*p); g && !receiver; g = g->parent())
    for (auto& c : g->components())
      if (c->isActiveAndEnabled() && dynamic_cast<PointerClickHandler*>(c.get())) receiver = g;
  // Judged before the tap, because the click's handlers may disable or remove the button; b is not
  // touched after it.
  bool reaches = receiver == &b.gameObject() && b.canClick();
  tapAt(*p);
  return reaches;
}

}  // namespace engine
