/*
 * Turns input into the hero's movement, aim and shots, and counts the hits he takes. Update fires
 * at the marker placed by the latest Aim, then aims again for the next frame. Attack points the
 * shot at that marker and passes the hero's position to enemies around. HitDamage, called by shots
 * and knives, shortens the bar until the last life, when DamagePlayer switches him off.
 */
#include "game/arena/FT_Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/arena/FT_Cam.h"
#include "game/arena/FT_Enemy.h"
#include "game/arena/FT_Manager.h"
#include "game/arena/TouchStick.h"

namespace game {

using engine::Vec3;

void FT_Player::Start() {
  FSetWeapon(FPlayerWeaponType::PISTOL);
  myRigidBody = gameObject().get<engine::Rigidbody>();
  attackTimer.StartTimer(0.1f);
  // This distance is taken once here and later serves Aim as the depth at which screen points are
  // turned into world points.
  if (engine::Camera* cam = engine::Camera::main(scene()))
    camDist = distance(cam->transform().position(), transform().position());
  playerLife = playerHealth;
  setBarScale(1);
}

void FT_Player::FSetWeapon(FPlayerWeaponType type) {
  if (type != currentWeapon) {
    currentWeapon = type;
    attackTime = type == FPlayerWeaponType::PISTOL ? 0.1f : 0.4f;
  }
  FT_Manager::SelectWeapon(type);
}

void FT_Player::Update() {
  engine::Input& input = scene().system<engine::Input>();
  float h = input.getAxis("Horizontal"), v = input.getAxis("Vertical");
  bool fire = input.getMouseButtonDown(0);
  if (touchStick) {
    engine::Vec2 s = touchStick->value();
    h = std::clamp(h + s.x, -1.f, 1.f);
    v = std::clamp(v + s.y, -1.f, 1.f);
    if (auto tap = touchStick->tapThisFrame()) {
      // A tap fires where it lands; the mouse fires at the marker of the frame before.
      aimPoint_ = *tap;
      Aim(aimPoint_);
      fire = true;
    }
  }
  // The vertical axis drives +x and the horizontal one -z: h = 1, v = 0 at speed 10 gives (0, 0,
  // -10), and the next line a yaw of 90 degrees.
  if (myRigidBody) myRigidBody->setVelocity({v * moveSpeed, 0, -h * moveSpeed});
  transform().setRotation(engine::Quat::angleAxis(std::atan2(h, v) * engine::kRadToDeg, Vec3::up()));
  // Tested before the timer advances, so a cooldown that runs out in this frame lets the next
  // frame fire.
  if (fire && attackTimer.IsFinished()) Attack();
  attackTimer.UpdateTimer(scene().deltaTime());
  const engine::Vec2 mouse{input.mousePosition().x, input.mousePosition().y};
  if (!(mouse == lastMouse_)) aimPoint_ = lastMouse_ = mouse;
  Aim(aimPoint_);
}

void FT_Player::Aim(engine::Vec2 screen) {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  const Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, camDist});
  const Vec3 hero = transform().position();
  // The point's height is added to x before the marker is set at the hero's own height: w = (3, 2,
  // 5) gives x = 5 and z = 5.
  if (mousePointer) mousePointer->transform().setPosition({w.x + w.y, hero.y, w.z});
  if (turretTr) {
    // Converts an angle counted from +x towards +z into a yaw from +z: a point straight along +x
    // gives 90, one along +z gives 0.
    const float turn = 90.f - std::atan2(w.z - hero.z, w.x - hero.x) * 180.f / 3.14159265358979f;
    turretTr->transform().setRotation(engine::Quat::angleAxis(turn, Vec3::up()));
  }
}

void FT_Player::Attack() {
  FT_Cam::ToggleShake(kShotShake);
  if (gunPivot && mousePointer) {
    const engine::Transform& pivot = gunPivot->transform();
    if (engine::GameObject* shot = scene().templates().create(proyectilePrefab, scene())) {
      shot->transform().setPosition(pivot.position());
      shot->transform().setRotation(pivot.rotation());
      shot->transform().lookAt(mousePointer->transform().position());
      shot->transform().rotate({0, scene().random().range(-kSpreadDegrees, kSpreadDegrees), 0});
    }
  }
  AlertEnemies();
  attackTimer.StartTimer(attackTime);
}

void FT_Player::AlertEnemies() {
  if (!hitTestPivot) return;
  const engine::Transform& pivot = hitTestPivot->transform();
  auto hits = scene().system<engine::PhysicsWorld>().sphereCastAll(pivot.position(), kAlertRadius, pivot.up());
  const Vec3 hero = transform().position();
  for (const engine::RaycastHit& hit : hits) {
    engine::GameObject* go = hit.gameObject();
    if (!go || !go->compareTag("Enemy")) continue;
    if (auto* enemy = go->get<FT_Enemy>()) enemy->SetAlertPos(hero);
  }
}

// With playerHealth 3 the bar goes from 1 to about 0.67 and 0.33 over two hits; the third finds
// playerLife at 1, empties the bar and kills.
void FT_Player::HitDamage() {
  if (playerLife < 2) {
    setBarScale(0);
    DamagePlayer();
    return;
  }
  --playerLife;
  if (healthBar && healthBar->transform().childCount() > 0) {
    engine::Transform& bar = *healthBar->transform().child(0);
    setBarScale(bar.localScale().x - 1.f / static_cast<float>(playerHealth));
  }
}

void FT_Player::DamagePlayer() {
  setEnabled(false);
  if (myRigidBody) myRigidBody->setKinematic(true);
  FT_Manager::RegisterPlayerDeath();
  if (auto* collider = gameObject().get<engine::Collider>()) collider->setEnabled(false);
  FT_Cam::ToggleShake(kDeathShake);
}

void FT_Player::setBarScale(float x) {
  if (!healthBar || healthBar->transform().childCount() == 0) return;
  engine::Transform& bar = *healthBar->transform().child(0);
  Vec3 s = bar.localScale();
  bar.setLocalScale({x, s.y, s.z});
}

}  // namespace game
