#pragma once
// A bullet: takes its damage from the level data by its kind, flies straight, and is gone after
// its lifetime or when a zombie takes it.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

struct LevelDataShooter;
struct Wave;

class Bullet : public engine::Component {
 public:
  enum class BulletType : int32_t {
    Bullet_Pistol, Bullet_RevolverSnub, Bullet_Revolver, Bullet_ShotgunSawed, Bullet_SubMGun,
    Bullet_RifleAssault01, Bullet_Shotgun, Bullet_RifleAssault02, Bullet_RifleAssault03,
    Bullet_RifleAssault04, Bullet_SniperMil, Bullet_SniperLite, Bullet_MachineGun,
  };

  const LevelDataShooter* _levelData = nullptr;
  BulletType bulletType = BulletType::Bullet_Pistol;
  float damageBullet = 0;
  int32_t level = 0;
  float speedBullet = 30;
  float destroyBullet = 1;

  // The damage field of `type` in `wave`, or nothing for a kind outside 0 to 12.
  static const int32_t* damageOf(const Wave& wave, BulletType type);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
