#pragma once
// The arena hero: the two axes set the body's velocity and turn, the pointer places the aim marker
// and turns the turret, a press fires the pistol (shaking the camera and alerting enemies around),
// and a fixed number of hits, shown on a shrinking bar, kills him.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/arena/FPlayerWeaponType.h"
#include "game/arena/FT_Timer.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class TouchStick;

class FT_Player : public engine::Component {
 public:
  static constexpr float kAlertRadius = 20;
  static constexpr float kSpreadDegrees = 7.5f;
  static constexpr float kShotShake = 0.1f;
  static constexpr float kDeathShake = 0.3f;

  engine::Rigidbody* myRigidBody = nullptr;
  float moveSpeed = 10;
  engine::GameObject* hitTestPivot = nullptr;
  engine::GameObject* gunPivot = nullptr;
  engine::GameObject* mousePointer = nullptr;
  std::string proyectilePrefab;  // template name
  float attackTime = 0.4f;
  FPlayerWeaponType currentWeapon = FPlayerWeaponType::NULL_;
  FT_Timer attackTimer;
  int playerHealth = 3;
  int playerLife = 0;
  engine::GameObject* healthBar = nullptr;  // its first child is the bar's image
  engine::GameObject* turretTr = nullptr;
  float camDist = 0;
  // On a touch screen: the on-screen stick adds to the axes and taps fire (may be absent).
  TouchStick* touchStick = nullptr;

  void Attack();
  void HitDamage();
  void DamagePlayer();

  void Start() override;
  void Update() override;

 private:
  void FSetWeapon(FPlayerWeaponType type);
  void Aim(engine::Vec2 screen);
  void AlertEnemies();
  void setBarScale(float x);

  // The screen point aimed at: the mouse's, or the last tap's until the mouse moves.
  engine::Vec2 aimPoint_{};
  engine::Vec2 lastMouse_{-1, -1};
};

}  // namespace game
