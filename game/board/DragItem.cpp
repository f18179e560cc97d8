/*
 * Moves an item under the pointer and settles where it lands. Beginning a drag clears slot and
 * remembers the old parent and position; SetItemToSlot sets slot as the mark of an accepted drop,
 * and onEndDrag reads it. A drop must therefore be handled before the drag ends, or the item goes
 * back.
 */
#include "game/board/DragItem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void DragItem::Start() {
  canvasGroup = gameObject().get<engine::CanvasGroup>();
  dragLayer = scene().findWithTag("DragLayer");
  currentSlot = gameObject().parent();
}

void DragItem::onBeginDrag(const engine::PointerEvent& /*e*/) {
  slot.reset();
  dragItem = this;
  startPosition = transform().position();
  startParrent = gameObject().parent();
  if (engine::GameObject* layer = dragLayer.get()) gameObject().setParent(layer, true);
  if (canvasGroup) canvasGroup->setBlocksRaycasts(false);
}

void DragItem::onDrag(const engine::PointerEvent& e) {
  engine::Vec3 p = transform().position();
  transform().setPosition({e.position.x, e.position.y, p.z});
}

void DragItem::onEndDrag(const engine::PointerEvent& /*e*/) {
  dragItem.reset();
  if (canvasGroup) canvasGroup->setBlocksRaycasts(true);
  if (!slot) {
    if (engine::GameObject* back = startParrent.get()) gameObject().setParent(back, true);
    transform().setPosition(startPosition);
  }
  slot.reset();
}

void DragItem::SetItemToSlot(engine::GameObject& s) {
  slot = &s;
  currentSlot = &s;
  gameObject().setParent(&s, false);
  transform().setLocalPosition({});
}

void DropItem::OnDrop() {
  DragItem* d = DragItem::dragItem.get();
  if (!d) return;
  std::vector<DragItem*> lying;
  gameObject().getAllInChildren<DragItem>(lying);
  if (!lying.empty()) {
    // currentSlot still names the container the dragged item left, because only SetItemToSlot
    // changes it. The lying item must move there first: placing d overwrites the value.
    engine::GameObject* from = d->currentSlot.get();
    if (from && lying.front() != d) lying.front()->SetItemToSlot(*from);
  }
  d->SetItemToSlot(gameObject());
}

}  // namespace game
