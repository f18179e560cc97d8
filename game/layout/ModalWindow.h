#pragma once
// A window of the board screen (and, later, the run): while it is shown it is the only one, it is
// drawn and hit above everything else of the screen, and its backdrop takes every tap outside it.
// Showing a window closes whichever other window was open.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class ModalWindow : public engine::Component {
 public:
  // How another window closes this one; hiding its object when empty. A panel with more to do on
  // closing (the settings resume a paused game) sets its own.
  std::function<void()> closeAction;

  void OnEnable() override;

  void close();

 private:
  // Every object from this one up to the canvas becomes the last of its siblings, so the window
  // and its backdrop come above the toolbar, the gear, the board and the effects.
  void raise();
};

// Marks an object that stays above every window (the message toast): raised after each window.
class AboveWindows : public engine::Component {};

}  // namespace game
