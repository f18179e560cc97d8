#pragma once
// Turns SDL events into one stream of game input. Mouse and touch make a single pointer: SDL's
// mouse-from-touch and touch-from-mouse copies are dropped, whichever of mouse or finger pressed
// first owns the pointer until it lifts, and a second finger meanwhile is ignored. Positions are
// drawable pixels from the bottom-left corner, y up, as the input model and interface expect.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace app {

struct InputAction {
  enum class Kind {
    PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp,
    TogglePause,  // Esc
    ToggleMute,   // M
    FocusLost, FocusGained, Background, Foreground, Resized,
    Exposed,  // the window's contents were lost: draw them again
    Quit
  };
  Kind kind = Kind::Quit;
  int button = 0;  // 0 left, 1 right, 2 middle; a finger is the left button
  engine::Vec2 position{};
  engine::Vec2 wheel{};
  std::string key;
};

class PointerFilter {
 public:
  // Window size in the units of mouse events, and the drawable size in pixels (larger on high-DPI).
  void setSizes(int windowW, int windowH, int pixelW, int pixelH);
  void translate(const SDL_Event& e, std::vector<InputAction>& out);
  // The pointer owner is forgotten (focus lost: the input model lets go of everything).
  void reset();
  bool pointerHeld() const { return owner_ != Owner::None; }

 private:
  enum class Owner { None, Mouse, Finger };
  engine::Vec2 fromWindow(float x, float y) const;
  engine::Vec2 fromTouch(float x, float y) const;

  Owner owner_ = Owner::None;
  SDL_FingerID finger_ = 0;
  Uint32 buttons_ = 0;  // mouse buttons held, bit per button
  float windowW_ = 540, windowH_ = 960, pixelW_ = 540, pixelH_ = 960;
};

}  // namespace app
