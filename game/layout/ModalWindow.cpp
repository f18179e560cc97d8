/*
 * Keeps one window open at a time by closing the others when one is enabled, then moves it to the
 * front.
 */
#include "game/layout/ModalWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace game {

void ModalWindow::OnEnable() {
  for (ModalWindow* other : scene().findObjectsOfType<ModalWindow>())
    if (other != this) other->close();
  raise();
}

void ModalWindow::close() {
  if (closeAction)
    closeAction();
  else
    gameObject().setActive(false);
}

void ModalWindow::raise() {
  // Stops below the canvas, whose own place among its siblings stays untouched.
  for (engine::Transform* t = &transform(); t && !t->gameObject().get<engine::Canvas>(); t = t->parent())
    t->setAsLastSibling();
  // Runs second, so these objects end up after the window.
  for (AboveWindows* top : scene().findObjectsOfType<AboveWindows>())
    for (engine::Transform* t = &top->transform(); t && !t->gameObject().get<engine::Canvas>(); t = t->parent())
      t->setAsLastSibling();
}

}  // namespace game
