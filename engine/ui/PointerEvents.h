#pragma once
// Pointer event data and the handler interfaces a component mixes in to receive pointer events.
//
// A component receives an event by deriving from Component and from one or more of the handler
// interfaces below; the interface system (UiSystem) finds it on the object hit by the pointer or on
// the nearest parent that has one. Only components that are switched on receive events.
//
// Order for one gesture (one pointer, press to release):
//   press:   pointer down (nearest PointerDownHandler above the element hit)
//   moves:   once the pointer is more than UiSystem::kDragThreshold from the press point,
//            begin drag, then drag on that move and every later move (nearest drag handler above the
//            element pressed)
//   release: drop (nearest DropHandler above the element hit at release) BEFORE end drag;
//            end drag; pointer up (to the pointer-down receiver);
//            click, only when no drag began and the release is over the same click handler as the press.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEvent {
  // -1, -2, -3 for the mouse's left, right and middle buttons; the finger id for a touch.
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  // Canvas units (see Canvas.h): the same space as a UI object's transform position.
  Vec2 position{};
  Vec2 delta{};  // since the previous event of this pointer
  Vec2 pressPosition{};
  Vec2 screenPosition{};  // screen pixels, bottom-left origin
  Vec2 scrollDelta{};     // wheel steps, for scroll events
  // Valid for the length of the call only; hold a Ref<GameObject> to keep one.
  GameObject* pointerPress = nullptr;          // the object that took pointer down (or the click)
  GameObject* pointerPressRaycast = nullptr;   // the element hit at press
  GameObject* pointerDrag = nullptr;           // the object that takes the drag events
  GameObject* pointerCurrentRaycast = nullptr; // the element under the pointer now
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEvent& e) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(const PointerEvent& e) = 0;
};

// Not called DragHandler, so that a game's own component may take that name and derive from it.
class DragEventHandler {
 public:
  virtual ~DragEventHandler() = default;
  virtual void onDrag(const PointerEvent& e) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(const PointerEvent& e) = 0;
};

class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void onDrop(const PointerEvent& e) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void onScroll(const PointerEvent& e) = 0;
};

}  // namespace engine
