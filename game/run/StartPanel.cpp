/*
 * Shows its object at start; the button raises the event, then hides it.
 */
#include "game/run/StartPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void StartPanel::Start() { gameObject().setActive(true); }

void StartPanel::StratLevel() {
  OnStartLevel.raise();
  gameObject().setActive(false);
}

}  // namespace game
