#pragma once
// Esc goes back to the menu, as a scene's Menu button does: the arena and every toy scene carry one.
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace game::layout {

class EscapeToMenu : public engine::Component {
 public:
  explicit EscapeToMenu(std::function<void()> fn) : fn_(std::move(fn)) {}
  void Update() override {
    if (scene().system<engine::Input>().getKeyDown("escape")) fn_();
  }

 private:
  std::function<void()> fn_;
};

}  // namespace game::layout
