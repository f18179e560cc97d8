/*
 * Keeps one board position in step with the preferences and applies the drop rule to it. Start
 * rebuilds the piece from the saved id, Update saves at a fixed interval, and OnDrop saves at once
 * after a move or a merge. The finish event wipes the stored value and stops further saving. Save,
 * Start and the wipe share keptId_, which protects an id the catalogue cannot show.
 */
#include "game/board/ItemSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/board/BoardRules.h"
#include "game/board/DragHandler.h"
#include "game/board/MergeManager.h"
#include "game/board/MergeWeapon.h"
#include "game/economy/LevelProgress.h"
#include "game/economy/Moments.h"
#include "game/economy/SaveKeys.h"
#include "game/run/NextLevelGame.h"

namespace game {

engine::GameObject* ItemSlot::item() const {
  engine::Transform* first = transform().child(0);
  return first ? &first->gameObject() : nullptr;
}

ItemSlot* ItemSlot::holding(const engine::GameObject& piece) {
  engine::GameObject* parent = piece.parent();
  return parent ? parent->get<ItemSlot>() : nullptr;
}

void ItemSlot::OnEnable() { NextLevelGame::OnFinishItem.subscribe(this, &ItemSlot::OnFinishItem); }

void ItemSlot::OnDisable() { NextLevelGame::OnFinishItem.unsubscribe(this, &ItemSlot::OnFinishItem); }

void ItemSlot::Start() {
  const std::string& key = gameObject().name();
  int32_t saved = scene().prefs().getInt(key, -1);
  if (saved == -1) return;
  MergeManager* board = MergeManager::_instance;
  if (!board) return;
  if (!board->entry(saved)) {
    engine::log().warning("preference \"" + key + "\" holds weapon id " + std::to_string(saved) +
                          ", which the catalogue does not have; the slot stays empty and keeps it saved");
    keptId_ = saved;
    return;
  }
  engine::GameObject* piece = scene().templates().create(board->weaponPrefab, scene(), &gameObject());
  if (!piece) return;
  if (MergeWeapon* mw = piece->get<MergeWeapon>()) {
    // OnClick opens the chest without raising OnUnpack, so a restored piece is not announced as a
    // fresh unpacking.
    mw->OnClick();
    // The id has to be set before the piece's own Start, which reads type level and picture from
    // it.
    mw->id = saved;
  }
  piece->transform().setLocalPosition({});
  piece->transform().setLocalScale(engine::Vec3::one());
}

void ItemSlot::Update() {
  timer += scene().deltaTime();
  if (timer >= kSaveInterval) {
    Save();
    timer = 0;
  }
}

void ItemSlot::Save() {
  if (wiped_) return;
  int32_t value = -1;
  // A sold or merged-away piece is still a child until the frame ends; it no longer counts.
  for (engine::Transform* child : transform().children()) {
    if (child->gameObject().isDestroyed()) continue;
    if (MergeWeapon* mw = child->gameObject().getInChildren<MergeWeapon>(true)) {
      value = mw->id;
      break;
    }
  }
  // While its piece is in the air the slot has no child, so the carried piece supplies the id;
  // otherwise a save in mid-drag would write the slot as empty.
  if (value == -1)
    if (engine::GameObject* carried = DragHandler::carriedFrom(*this))
      if (MergeWeapon* mw = carried->get<MergeWeapon>()) value = mw->id;
  // An id a later catalogue may know again is not erased until a new piece takes its place.
  if (value != -1)
    keptId_.reset();
  else if (keptId_)
    value = *keptId_;
  // With 40 saved and only 30 catalogue entries, an empty slot keeps writing 40; once a piece with
  // id 2 lies here, 2 is written and 40 is forgotten.
  scene().prefs().setInt(gameObject().name(), value);
}

void ItemSlot::OnDrop() {
  engine::GameObject* dragged = DragHandler::itemBeingDragged.get();
  if (!dragged || dragged->isDestroyed()) return;
  MergeWeapon* d = dragged->get<MergeWeapon>();
  if (!d || !d->isUnpacked) return;
  engine::GameObject* lying = item();
  if (!lying) {
    dragged->setParent(&gameObject(), false);
    dragged->transform().setLocalPosition({});
    Save();
    return;
  }
  MergeWeapon* o = lying->get<MergeWeapon>();
  if (!o) return;
  MergeManager* board = MergeManager::_instance;
  // LevelUp stands last because it changes the lying piece: when an earlier test refuses, nothing
  // has been touched.
  if (!board || !rules::canMerge(d->id, o->id, board->weapons.size()) || !o->LevelUp()) {
    Moments::OnRefusedDrop.raise(dragged);
    return;
  }
  // LevelUp has already raised o->id, so the experience is reckoned from the new id less one.
  int64_t xp = LevelProgress::_instance ? LevelProgress::_instance->AddXP(o->id - 1) : 0;
  scene().destroy(dragged);
  Save();
  Moments::OnMerge.raise(lying, xp);
}

void ItemSlot::OnFinishItem() {
  engine::Preferences& prefs = scene().prefs();
  prefs.setInt(gameObject().name(), -1);
  prefs.setInt(keys::kBestWeapon, 1);
  // Pieces may still lie on the slot after the wipe; without this flag the next timed save would
  // write their ids back.
  wiped_ = true;
  keptId_.reset();
}

}  // namespace game
