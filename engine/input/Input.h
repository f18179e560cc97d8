#pragma once
// The input model (`scene.system<Input>()`): keys, pointer buttons and position, touches and the two
// movement axes, with per-frame semantics.
//
// One source feeds it through keyDown/keyUp/pointer…/touch…/mouseWheel: the window's event pump in
// play, a script or a test headless. Fed events take effect at the start of the next frame (the
// scene's begin-frame step), in the order they came; then, for that whole frame:
//   getKeyDown / getKeyUp     the key went down / up since the previous frame
//   getKey                    the key is held
//   getMouseButton…(b)        the same for pointer buttons: 0 left, 1 right, 2 middle
//   touches                   Began, Moved, Stationary, Ended or Canceled in this frame
// Positions are screen pixels, bottom-left origin, y upwards (the window flips SDL's y).
//
// Key names are lower case: "a".."z", "0".."9", "space", "left shift", "right shift", "escape",
// "return", "tab", "backspace", "up", "down", "left", "right", "left ctrl", "right ctrl", "left alt",
// "right alt". Names are matched without regard to case.
//
// Axes "Horizontal" (left/a −1, right/d +1) and "Vertical" (down/s −1, up/w +1): getAxisRaw is −1, 0
// or 1 from the keys held; getAxis moves towards it at 3 units per second (sensitivity), falls back to
// 0 at 3 units per second (gravity) when no key is held, and snaps to 0 first when the direction
// reverses.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class Input : public SceneSystem {
 public:
  static constexpr float kAxisSensitivity = 3.f;
  static constexpr float kAxisGravity = 3.f;
  static constexpr int kButtonCount = 3;

  enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
  struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
  };
  // One fed event, as replayed to the interface system.
  struct Event {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, TouchBegin, TouchMove, TouchEnd,
                      TouchCancel, Wheel };
    Kind kind;
    std::string key;  // keys
    int id = 0;       // pointer button or finger id
    Vec2 position{};  // pointer and touch events; the pointer position for the wheel
    Vec2 wheel{};
  };

  explicit Input(Scene& scene);

  // Feeding.
  void keyDown(std::string_view name);
  void keyUp(std::string_view name);
  void pointerDown(int button, Vec2 position);
  void pointerMove(Vec2 position);
  void pointerUp(int button, Vec2 position);
  void touchBegin(int fingerId, Vec2 position);
  void touchMove(int fingerId, Vec2 position);
  void touchEnd(int fingerId, Vec2 position);
  void touchCancel(int fingerId, Vec2 position);
  // Wheel steps: y > 0 away from the user.
  void mouseWheel(Vec2 delta);
  // Lets go of every key and button (the window lost focus).
  void releaseAll();

  // Reading, for the current frame.
  bool getKey(std::string_view name) const;
  bool getKeyDown(std::string_view name) const;
  bool getKeyUp(std::string_view name) const;
  bool anyKey() const { return !held_.empty(); }
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  // z is always 0.
  Vec3 mousePosition() const { return {pointer_.x, pointer_.y, 0}; }
  Vec2 mouseScrollDelta() const { return wheel_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Index 0..touchCount()-1, in the order the touches began; out of range gives a default Touch.
  Touch getTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  float getAxis(std::string_view name) const;
  float getAxisRaw(std::string_view name) const;
  // The events applied at the start of this frame, in order.
  const std::vector<Event>& frameEvents() const { return frameEvents_; }

  static std::string normalizeKey(std::string_view name);
  static bool isKnownKey(std::string_view name);

  void beginFrame(float dt) override;

 private:
  struct Axis {
    const char* name;
    const char* negative[2];
    const char* positive[2];
    float value = 0;
  };
  const Axis* axis(std::string_view name) const;
  float raw(const Axis& a) const;
  bool checkKey(std::string_view name, std::string& key) const;
  void apply(const Event& e, std::vector<Event>& deferred);
  Touch* touch(int fingerId);

  std::vector<Event> pending_;
  std::vector<Event> frameEvents_;
  std::unordered_set<std::string> held_, down_, up_;
  bool buttons_[kButtonCount] = {}, buttonsDown_[kButtonCount] = {}, buttonsUp_[kButtonCount] = {};
  Vec2 pointer_{};
  Vec2 wheel_{};
  std::vector<Touch> touches_;
  Axis axes_[2] = {{"Horizontal", {"left", "a"}, {"right", "d"}}, {"Vertical", {"down", "s"}, {"up", "w"}}};
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
