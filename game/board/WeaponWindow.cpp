/*
 * Registers the window as the shared instance and passes its buttons on to the piece in mW; once
 * that piece is gone, level-up and sell do nothing.
 */
#include "game/board/WeaponWindow.h"

#include "engine/core/GameObject.h"
#include "game/board/MergeWeapon.h"

namespace game {

void WeaponWindow::Awake() { _instance = this; }

void WeaponWindow::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void WeaponWindow::LevelUpWeaponType() {
  if (MergeWeapon* w = mW.get()) w->LevelUpWeaponType();
}

void WeaponWindow::SellWeapon() {
  if (MergeWeapon* w = mW.get()) w->SellWeapon();
}

void WeaponWindow::Close() {
  if (weaponWindow) weaponWindow->setActive(false);
}

}  // namespace game
