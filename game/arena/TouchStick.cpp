/*
 * Turns the frame's touches into a steering vector that lasts while one finger stays down, and a
 * tap that lasts a single frame. The first finger to land on the base is remembered by id, so it
 * keeps steering after sliding off.
 */
#include "game/arena/TouchStick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TouchStick::Update() {
  tap_.reset();
  engine::Canvas* canvas = gameObject().getInParent<engine::Canvas>();
  engine::RectTransform* base = engine::RectTransform::find(gameObject());
  if (!canvas || !base) return;
  using Phase = engine::Input::TouchPhase;
  bool held = false;
  for (const engine::Input::Touch& t : scene().system<engine::Input>().touches()) {
    const engine::Vec2 p = canvas->screenToCanvas(t.position);
    if (t.phase == Phase::Began && finger_ < 0 && base->contains(p)) finger_ = t.fingerId;
    if (t.fingerId == finger_) {
      if (t.phase == Phase::Ended || t.phase == Phase::Canceled) continue;
      held = true;
      // With radius 160, a finger 240 units right of centre gives (1.5, 0), cut to (1, 0).
      engine::Vec2 d = (p - base->rect().center()) * (1.f / radius);
      if (float l = d.length(); l > 1) d = d * (1.f / l);
      value_ = d;
    } else if (t.phase == Phase::Began) {
      tap_ = t.position;
    }
  }
  // Also covers a finger that vanished from the list without an Ended phase.
  if (!held) {
    finger_ = -1;
    value_ = {};
  }
  if (knob)
    if (auto* k = engine::RectTransform::find(*knob)) k->setAnchoredPosition(value_ * radius);
}

}  // namespace game
