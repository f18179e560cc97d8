#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void ClickEvent::invoke() const {
  // A listener may add or clear listeners; the ones present at the click all run.
  auto snapshot = listeners_;
  for (auto& fn : snapshot)
    if (fn) fn();
}

bool Button::canClick() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::allowsInteraction(gameObject());
}

bool Button::click() {
  if (!canClick()) return false;
  onClick_.invoke();
  return true;
}

void Button::onPointerDown(const PointerEvent& e) {
  if (e.button == PointerButton::Left && canClick()) pressed_ = true;
}

void Button::onPointerUp(const PointerEvent& e) {
  if (e.button == PointerButton::Left) pressed_ = false;
}

void Button::onPointerClick(const PointerEvent& e) {
  if (e.button == PointerButton::Left) click();
}

}  // namespace engine
