#pragma once
// Drag behaviour of a board piece: lifted above the slots, follows the pointer, and lands on the
// slot it is released over or, failing that, on the first free slot.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemSlot;

class DragHandler : public engine::Component,
                    public engine::BeginDragHandler,
                    public engine::DragEventHandler,
                    public engine::EndDragHandler {
 public:
  // The piece being dragged; empty between drags.
  static inline engine::Ref<engine::GameObject> itemBeingDragged;
  // The slot that piece came from; it keeps counting the piece as its own until the piece lands.
  static inline engine::Ref<ItemSlot> draggedFrom;

  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;

  // The piece still in the air that came from `slot`, or null.
  static engine::GameObject* carriedFrom(const ItemSlot& slot);

 private:
  // Only the piece that began the drag takes its later events (a second finger drags nothing).
  bool dragging_ = false;
  // Where the piece was in the air last, so its landing can be seen as a flight from there.
  engine::Vec3 releasedAt_{};
};

}  // namespace game
