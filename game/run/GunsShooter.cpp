/*
 * Fires from the fixed step while the time and the shootFire gate both allow it, then hands the
 * shot to ChangePatron. The count in the preferences is the one PatronBarPlayer also reads and
 * writes, and cauntPatron is this gun's copy of it. A pickup makes the gun read the store again
 * and can reopen the gate.
 */
#include "game/run/GunsShooter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/SoundSource.h"
#include "game/economy/SaveKeys.h"
#include "game/run/ItemSlotPlayer.h"
#include "game/run/LevelData.h"

namespace game {

void GunsShooter::OnEnable() {
  ItemSlotPlayer::OnPlusPatron.subscribe(this, &GunsShooter::OnPatronPlus);
  // Shown again after ammunition arrived while it was hidden: it fires what is stored, not its old count.
  if (hasStarted()) readStoredCount();
}

void GunsShooter::OnDisable() { ItemSlotPlayer::OnPlusPatron.unsubscribe(this, &GunsShooter::OnPatronPlus); }

void GunsShooter::Start() {
  engine::Preferences& prefs = scene().prefs();
  level = prefs.getInt(keys::kLevelShooterGame, 0);
  // The same lookup that PatronBarPlayer stores at its own Start. Without level data it gives 0.
  cauntPatronMax = cauntPatron = _levelData ? _levelData->maxPatron(level, prefs.getInt(keys::kBestWeapon, 0)) : 0;
  shootFire = true;
}

void GunsShooter::FixedUpdate() {
  auto now = static_cast<float>(scene().time());
  if (!(now > nextFire) || !shootFire) return;
  // Counted from this shot, not from the time it was due, so a pause brings no burst: fired at
  // 10.0 with a rate of 0.5, it next fires after 10.5.
  nextFire = now + fireRate;
  engine::GameObject* muzzle = shootPoint.get();
  engine::Vec3 p = muzzle ? muzzle->transform().position() : transform().position();
  engine::Quat r = muzzle ? muzzle->transform().rotation() : transform().rotation();
  for (const std::string& name : {shotPrefab, _shooterEffect}) {
    if (engine::GameObject* go = scene().templates().create(name, scene())) {
      go->transform().setPosition(p);
      go->transform().setRotation(r);
    }
  }
  if (sound) sound->play();
  ChangePatron(-1);
}

void GunsShooter::ChangePatron(int32_t value) {
  if (cauntPatron <= 0) {
    shootFire = false;
    return;
  }
  engine::Preferences& prefs = scene().prefs();
  // Starts from the store rather than the member, since a pickup may have changed it: a stored 12
  // becomes 11.
  cauntPatron = prefs.getInt(keys::kPatronCaunt, 0) + value;
  prefs.setInt(keys::kPatronCaunt, cauntPatron);
  // Raised after the write, because PatronBarPlayer answers by reading the store.
  OnCauntPatron.raise();
}

// The amount is ignored: PatronBarPlayer adds it to the store, and adding it here too would count
// it twice.
void GunsShooter::OnPatronPlus(int32_t /*patronPlus*/) { readStoredCount(); }

void GunsShooter::readStoredCount() {
  cauntPatron = scene().prefs().getInt(keys::kPatronCaunt, 0);
  if (cauntPatron > 0) shootFire = true;
}

}  // namespace game
