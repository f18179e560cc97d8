#include "game/board/BoardFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/SoundSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/board/DragHandler.h"
#include "game/board/ItemSlot.h"
#include "game/board/MergeManager.h"
#include "game/board/MergeWeapon.h"
#include "game/board/Weapon.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LevelProgress.h"
#include "game/economy/MessageHandler.h"

namespace game {

bool BoardFeedback::wouldMerge(int32_t held, int32_t other) {
  auto top = [](int32_t id) {
    return id == weapon_ids::kTopWeapon || id == weapon_ids::kPatron3 || id == weapon_ids::kMedicine3 ||
           id == weapon_ids::kArmor3;
  };
  return held == other && !top(held);
}

void BoardFeedback::Start() {
  if (CurrencyManager* w = CurrencyManager::_instance) coins_ = w->coins;
  if (LevelProgress* l = LevelProgress::_instance) level_ = l->currentLevel;
  board_ = countBoard();
}

BoardFeedback::Board BoardFeedback::countBoard() const {
  Board b;
  if (MergeManager* m = MergeManager::_instance)
    for (const auto& ref : m->itemSlots)
      if (ItemSlot* slot = ref.get())
        if (engine::GameObject* item = slot->item())
          if (MergeWeapon* piece = item->get<MergeWeapon>()) {
            ++b.pieces;
            b.unpacked += piece->isUnpacked;
          }
  return b;
}

void BoardFeedback::highlight() {
  MergeManager* m = MergeManager::_instance;
  if (!m) return;
  engine::GameObject* held = DragHandler::itemBeingDragged.get();
  // Between drags nothing glows, so there is nothing to look at until the next one begins.
  if (!held && !glowing_) return;
  glowing_ = held != nullptr;
  MergeWeapon* heldPiece = held ? held->get<MergeWeapon>() : nullptr;
  for (const auto& ref : m->itemSlots) {
    ItemSlot* slot = ref.get();
    engine::GameObject* item = slot ? slot->item() : nullptr;
    MergeWeapon* piece = item ? item->get<MergeWeapon>() : nullptr;
    if (!piece) continue;
    engine::Transform* glow = item->transform().find(kHighlightName);
    if (!glow) continue;
    bool on = heldPiece && heldPiece->isUnpacked && wouldMerge(heldPiece->id, piece->id);
    if (glow->gameObject().activeSelf() != on) glow->gameObject().setActive(on);
  }
}

void BoardFeedback::play(const char* clip) {
  if (sound) sound->playOneShot(clip);
}

void BoardFeedback::LateUpdate() {
  highlight();

  sinceCoin_ += scene().deltaTime();
  if (scene().system<engine::Input>().getMouseButtonDown(0)) play("tap");

  Board now = countBoard();
  bool levelUp = false;
  if (LevelProgress* l = LevelProgress::_instance) {
    levelUp = l->currentLevel > level_;
    level_ = l->currentLevel;
  }
  bool paid = false;
  if (CurrencyManager* w = CurrencyManager::_instance) {
    paid = w->coins > coins_;
    coins_ = w->coins;
  }
  // One sound a moment, the most telling first: a merge pays experience and perhaps a level.
  if (levelUp) {
    play("level-up");
  } else if (now.pieces == board_.pieces - 1 && !paid) {
    play("merge");  // one piece fewer and nothing sold: two became one
  } else if (now.unpacked > board_.unpacked && now.pieces == board_.pieces) {
    play("unpack");
  } else if (paid && sinceCoin_ >= kCoinSoundGap) {
    play("coin");
    sinceCoin_ = 0;
  }
  board_ = now;

  if (MessageHandler* toast = MessageHandler::_instance) {
    if (toast->prevText != toast_ && !toast->prevText.empty() && toast->messageText &&
        toast->messageText->color().r > 0.9f && toast->messageText->color().g < 0.2f)
      play("refused");
    toast_ = toast->prevText;
  }
}

}  // namespace game
