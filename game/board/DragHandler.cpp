/*
 * Carries a piece from its slot to the drag layer, moves it with the pointer and makes sure it
 * ends on a slot. The static references tell other code which piece is in the air and where it
 * came from; they are set at the start of a drag and cleared at its end, before a landing slot is
 * sought.
 */
#include "game/board/DragHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/ItemSlot.h"
#include "game/board/MergeManager.h"
#include "game/board/MergeWeapon.h"
#include "game/economy/Moments.h"

namespace game {

namespace {

void setHits(engine::GameObject& go, bool on) {
  if (auto* group = go.get<engine::CanvasGroup>()) group->setBlocksRaycasts(on);
}

}  // namespace

engine::GameObject* DragHandler::carriedFrom(const ItemSlot& slot) {
  engine::GameObject* piece = itemBeingDragged.get();
  if (!piece || piece->isDestroyed() || draggedFrom.get() != &slot) return nullptr;
  // Once it lies on a slot again it belongs to that slot.
  if (ItemSlot::holding(*piece)) return nullptr;
  return piece;
}

void DragHandler::onBeginDrag(const engine::PointerEvent& /*e*/) {
  MergeWeapon* mw = gameObject().get<MergeWeapon>();
  if (!mw || !mw->isUnpacked) return;
  engine::GameObject* other = itemBeingDragged.get();
  // One piece at a time: another piece still being dragged keeps the shared references.
  if (other && other != &gameObject() && !other->isDestroyed()) return;
  MergeManager* board = MergeManager::_instance;
  engine::GameObject* layer = board ? board->dragParent.get() : nullptr;
  if (!layer) return;
  dragging_ = true;
  itemBeingDragged = &gameObject();
  // Read while the piece still lies in its slot, before it moves to the layer.
  draggedFrom = ItemSlot::holding(gameObject());
  // Lets the pointer reach what lies under the carried piece.
  setHits(gameObject(), false);
  gameObject().setParent(layer, true);
  // Set here too, so a release without any movement has a valid starting point.
  releasedAt_ = transform().position();
}

void DragHandler::onDrag(const engine::PointerEvent& e) {
  if (!dragging_) return;
  engine::Vec3 p = transform().position();
  transform().setPosition({e.position.x, e.position.y, p.z});
  releasedAt_ = transform().position();
}

void DragHandler::onEndDrag(const engine::PointerEvent& /*e*/) {
  if (!dragging_) return;
  dragging_ = false;
  // Copied before the shared references are cleared; it is needed below as fallback and for
  // saving.
  ItemSlot* from = draggedFrom.get();
  itemBeingDragged.reset();
  draggedFrom.reset();
  setHits(gameObject(), true);
  bool landed = false;
  // A piece already placed on a slot by the drop is left there.
  if (!gameObject().isDestroyed() && !ItemSlot::holding(gameObject())) {
    MergeManager* board = MergeManager::_instance;
    ItemSlot* landing = board ? board->GetFreeItemSlot() : nullptr;
    // Nothing free only when the origin was taken meanwhile; the piece must not stay in the air.
    if (!landing) landing = from;
    if (landing) {
      gameObject().setParent(&landing->gameObject(), false);
      transform().setLocalPosition({});
      landing->Save();
      landed = true;
    }
  }
  // Saved last, once it is settled whether the piece left or came back.
  if (from) from->Save();
  if (!gameObject().isDestroyed() && (landed || ItemSlot::holding(gameObject())))
    Moments::OnLanded.raise(&gameObject(), releasedAt_);
}

}  // namespace game
