#pragma once
// A swappable item between containers (DropItem), apart from the board's own pieces: dropped on an
// occupied container it trades places, dropped outside every container it goes back.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class DragItem : public engine::Component,
                 public engine::BeginDragHandler,
                 public engine::DragEventHandler,
                 public engine::EndDragHandler {
 public:
  static inline engine::Ref<DragItem> dragItem;

  engine::Ref<engine::GameObject> currentSlot;
  engine::Vec3 startPosition{};
  engine::Ref<engine::GameObject> startParrent;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Ref<engine::GameObject> dragLayer;
  engine::Ref<engine::GameObject> slot;

  void Start() override;
  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;

  void SetItemToSlot(engine::GameObject& s);
};

class DropItem : public engine::Component, public engine::DropHandler {
 public:
  void onDrop(const engine::PointerEvent& /*e*/) override { OnDrop(); }
  void OnDrop();
};

}  // namespace game
