/*
 * Fills a weapon entry from the board's hooks and the saved preferences, and saves the chosen
 * weapon there. Start sets the picture and restores the mark; OnEnable rewrites the numbers each
 * time, since the saved level may have changed.
 */
#include "game/economy/ChooseWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Weapon.h"
#include "game/economy/BoardLink.h"
#include "game/economy/SaveKeys.h"

namespace game {

void ChooseWeapon::Start() {
  weapon = BoardLink::weapon ? BoardLink::weapon(id) : nullptr;
  if (weapon && weaponImage) weaponImage->setSprite(weapon->sprite);
  if (scene().prefs().getInt(keys::kSelectedWeapon, 0) == id) SelectWeapon();
}

void ChooseWeapon::OnEnable() {
  int32_t level = scene().prefs().getInt(keys::weaponLevel(id), 1);
  if (damageText && BoardLink::getDamage)
    damageText->setText(engine::toDecimal(engine::truncToInt32(BoardLink::getDamage(level, id))));
  if (ammoText && BoardLink::getAmmo)
    ammoText->setText(engine::toDecimal(engine::truncToInt32(BoardLink::getAmmo(level, id))));
}

void ChooseWeapon::CheckAvailablity() {
  // With a best weapon of 3, entries 0 to 3 show and 4 is hidden.
  gameObject().setActive(scene().prefs().getInt(keys::kBestWeapon, 0) >= id);
}

void ChooseWeapon::SelectWeapon() {
  // This loop puts out this entry's own mark too, so it must be lit afterwards.
  for (ChooseWeapon* entry : scene().findObjectsOfType<ChooseWeapon>())
    if (entry->selectedImage) entry->selectedImage->setActive(false);
  if (selectedImage) selectedImage->setActive(true);
  scene().prefs().setInt(keys::kSelectedWeapon, id);
}

}  // namespace game
