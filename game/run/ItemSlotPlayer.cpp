/*
 * Turns a dropped board piece into an amount, announces it by an event, destroys the piece and has
 * its old slot save. The id picks the kind: 14 to 16 ammunition, 18 to 20 health, 22 to 24 armour.
 * Nothing is applied here; PlayerController and PatronBarPlayer listen and do that.
 */
#include "game/run/ItemSlotPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/DragHandler.h"
#include "game/board/ItemSlot.h"
#include "game/board/MergeWeapon.h"
#include "game/economy/SaveKeys.h"
#include "game/run/LevelData.h"
#include "game/run/PlayerController.h"

namespace game {

namespace {

// The product in single precision, truncated toward zero.
int32_t share(int32_t full, float fraction) { return static_cast<int32_t>(static_cast<float>(full) * fraction); }

// The gaps at 17 and 21 are refused, and so are the weapon ids 0 to 12.
bool isItem(int32_t id) { return (id >= 14 && id <= 16) || (id >= 18 && id <= 20) || (id >= 22 && id <= 24); }

}  // namespace

engine::GameObject* ItemSlotPlayer::item() const {
  engine::Transform* first = transform().child(0);
  return first ? &first->gameObject() : nullptr;
}

bool ItemSlotPlayer::accepts(int32_t id) const {
  // An unset hero reference does not block the drop; only a hero known to be dead does.
  PlayerController* hero = player.get();
  return isItem(id) && !(hero && hero->deathPlayer);
}

void ItemSlotPlayer::Start() { level = scene().prefs().getInt(keys::kLevelShooterGame, 0); }

void ItemSlotPlayer::OnDrop() {
  engine::GameObject* dragged = DragHandler::itemBeingDragged.get();
  if (!dragged || dragged->isDestroyed() || item()) return;
  MergeWeapon* piece = dragged->get<MergeWeapon>();
  if (!piece || !piece->isUnpacked) return;
  // Tested ahead of accepts so that the message is logged for a wrong kind of piece, not for a
  // dead hero.
  if (!isItem(piece->id)) {
    engine::log().info("Incorrect intelligence level.");
    return;
  }
  if (!accepts(piece->id)) return;
  // Ammunition is a share of the best weapon's full load. With a full load of 50 the three pieces
  // give 7, 12 and 30, since fractions are dropped.
  const int32_t full = _levelData ? _levelData->maxPatron(level, scene().prefs().getInt(keys::kBestWeapon, 0)) : 0;
  switch (piece->id) {
    case 14: OnPlusPatron.raise(plusPatron1 = share(full, 0.15f)); break;
    case 15: OnPlusPatron.raise(plusPatron2 = share(full, 0.25f)); break;
    case 16: OnPlusPatron.raise(plusPatron3 = share(full, 0.6f)); break;
    case 18: OnPlusHealth.raise(cauntPlus1); break;
    case 19: OnPlusHealth.raise(cauntPlus2); break;
    case 20: OnPlusHealth.raise(cauntPlus3); break;
    case 22: OnPlusArmor.raise(33); break;
    case 23: OnPlusArmor.raise(67); break;
    // Only 24 gets here, because isItem has turned away every other id.
    default: OnPlusArmor.raise(100); break;
  }
  scene().destroy(dragged);
  // The slot it came from forgets it now, so a reload in this frame cannot bring it back.
  if (ItemSlot* from = DragHandler::draggedFrom.get()) from->Save();
}

}  // namespace game
