/*
 * Fills the reveal window from the stored best id and opens it; the new best must be stored before
 * ShowNewWeapon is called.
 */
#include "game/board/NewWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/MergeManager.h"
#include "game/board/PieceWords.h"
#include "game/economy/SaveKeys.h"

namespace game {

void NewWeapon::Awake() { _instance = this; }

void NewWeapon::OnDestroy() {
  // Only the current holder clears the pointer, so a later window stays reachable.
  if (_instance == this) _instance = nullptr;
}

void NewWeapon::ShowNewWeapon() {
  int32_t best = scene().prefs().getInt(keys::kBestWeapon, 0);
  const Weapon* w = MergeManager::_instance ? MergeManager::_instance->entry(best) : nullptr;
  if (weaponImage && w) weaponImage->setSprite(w->sprite);
  // w may be null here, and the line is then made from the id alone.
  if (lineText) lineText->setText(newWeaponLine(best, w));
  if (window) window->setActive(true);
}

void NewWeapon::DisableWindow() {
  if (window) window->setActive(false);
}

}  // namespace game
