/*
 * Sets a bullet up once, in Start(): the stored level picks a wave record, the bullet's kind picks
 * the damage within it, and the rigidbody gets its speed. After that, physics moves it, and either
 * the timed destroy or a trigger contact ends it.
 */
#include "game/run/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/SaveKeys.h"
#include "game/run/LevelData.h"
#include "game/zombies/ZombiCommon.h"

namespace game {

const int32_t* Bullet::damageOf(const Wave& w, BulletType type) {
  // The order must match BulletType, whose value is the index here: Bullet_Shotgun is 6 and finds
  // damageShotgun.
  const int32_t* fields[] = {&w.damagePistol,         &w.damageRevolverSnub,   &w.damageRevolver,
                             &w.damageShotgunSawed,   &w.damageSubMGun,        &w.damageRifleAssault01,
                             &w.damageShotgun,        &w.damageRifleAssault02, &w.damageRifleAssault03,
                             &w.damageRifleAssault04, &w.damageSniperMil,      &w.damageSniperLite,
                             &w.damageMachineGun};
  // A negative kind turns into a huge unsigned number, so the single upper-bound test rejects it
  // as well.
  auto i = static_cast<size_t>(type);
  return i < std::size(fields) ? fields[i] : nullptr;
}

void Bullet::Start() {
  level = scene().prefs().getInt(keys::kLevelShooterGame, 0);
  // Without level data, a wave record or a known kind, damageBullet keeps the value it already
  // had.
  if (const Wave* w = _levelData ? _levelData->wave(level) : nullptr)
    if (const int32_t* d = damageOf(*w, bulletType)) damageBullet = static_cast<float>(*d);
  if (auto* body = gameObject().get<engine::Rigidbody>()) body->setVelocity(transform().forward() * speedBullet);
  scene().destroy(&gameObject(), destroyBullet);
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
  // A zombie already dying in this step no longer takes bullets; the bullet still ends there.
  engine::GameObject& go = other.gameObject();
  if (!go.compareTag("Zombi") && !go.compareTag("BossZombi")) return;
  ZombiCommon* z = go.get<ZombiCommon>();
  // A living zombie's contact leaves the bullet alone here.
  if (go.isDestroyed() || (z && z->dying())) scene().destroy(&gameObject());
}

}  // namespace game
