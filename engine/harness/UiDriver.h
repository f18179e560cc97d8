#pragma once
// Drives the interface as a player does: every tap, drag and button press is fed to the input model
// as pointer events (the scripted input source) with scene frames in between, so the game's handlers
// see exactly the events a finger would cause. Positions are screen pixels, bottom-left origin.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/harness/Harness.h"

namespace engine {

class Button;
class GameObject;

class UiDriver {
 public:
  // Moves a drag takes between its press and its release.
  static constexpr int kDragMoves = 8;

  explicit UiDriver(Harness& harness) : harness_(harness) {}

  // Feed finger 0 instead of the mouse's left button.
  void setUseTouch(bool on) { touch_ = on; }

  // The screen point at the centre of the object's rectangle; none when it is not on a canvas.
  std::optional<Vec2> screenPointOf(GameObject& go);
  // A screen point where no hit-testable element lies (off the screen when the screen is covered).
  Vec2 emptyPoint();

  // Press and release at the centre of the object. False, with a log line, when it is not on a canvas.
  bool tap(GameObject& go);
  void tapAt(Vec2 screen);
  // Press at the first object's centre, move there in kDragMoves steps, release.
  bool drag(GameObject& from, GameObject& to);
  bool drag(GameObject& from, Vec2 toScreen);
  void drag(Vec2 fromScreen, Vec2 toScreen);
  // A drag released where no element lies.
  bool dragToNothing(GameObject& from);
  // Press at the first point, move through the middle ones, release at the last; a frame after each.
  void gesture(const std::vector<Vec2>& path);
  // Taps the button's centre. True when that tap reaches this button and the button can click;
  // the tap happens either way, as a player's would.
  bool press(Button& b);

 private:
  void down(Vec2 p);
  void move(Vec2 p);
  void up(Vec2 p);

  Harness& harness_;
  bool touch_ = false;
};

}  // namespace engine
