#pragma once
// A control that runs its listeners when tapped: press and release over it without a drag.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// The listeners of a button, run in the order they were added.
class ClickEvent {
 public:
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void invoke() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  ClickEvent& onClick() { return onClick_; }

  // Whether a tap would click now: switched on, interactable, and no group above forbids it.
  bool canClick() const;
  // Runs the listeners as a tap would (scripts and the harness press buttons this way).
  // Returns false, and runs nothing, when the button cannot click.
  bool click();
  // Held down by a pointer, for the pressed look.
  bool isPressed() const { return pressed_; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  ClickEvent onClick_;
};

}  // namespace engine
