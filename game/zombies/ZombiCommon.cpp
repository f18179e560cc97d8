/*
 * Runs a zombie from its first frame to its removal. Start takes its health from the level data
 * and finds the hero, FixedUpdate walks towards him, and OnTriggerEnter turns bullets and contact
 * into damage or death. There are two ways out, both marked by dying_: HitZombi leaves a chest and
 * raises the kill event, while the hero's death makes FixedUpdate remove the zombie with the
 * effect alone.
 */
#include "game/zombies/ZombiCommon.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/economy/SaveKeys.h"
#include "game/run/Bullet.h"
#include "game/run/FloatingBars.h"
#include "game/run/LevelData.h"
#include "game/run/PlayerController.h"

namespace game {

namespace {

const int32_t* healthField(const Wave& w, int32_t type) {
  switch (type) {
    case 0: return &w.HealthZombiSmall;
    case 1: return &w.HealthZombiMedium;
    case 2: return &w.HealthZombiBig;
    case 3: return &w.HealthZombiBoss;
    default: return nullptr;
  }
}

}  // namespace

void ZombiCommon::OnEnable() { PlayerController::OnGameRestart.subscribe(this, &ZombiCommon::PlayerDeath); }

void ZombiCommon::OnDisable() { PlayerController::OnGameRestart.unsubscribe(this, &ZombiCommon::PlayerDeath); }

void ZombiCommon::Start() {
  startCounting();
  deathPlayer = false;
  deathZombi = false;
  level = scene().prefs().getInt(keys::kLevelShooterGame, 0);
  playerSoldier = scene().findWithTag("Player");
  // Made after the hero died: it must not walk to his body, it vanishes like the others.
  if (engine::GameObject* hero = playerSoldier.get())
    if (PlayerController* pc = hero->get<PlayerController>(); pc && pc->deathPlayer) deathPlayer = true;
  animationZombi = gameObject().getInChildren<engine::Animator>(true);
  // Without a wave, or with a type outside 0 to 3, healthZombi keeps the value it had before.
  if (const Wave* w = _levelData ? _levelData->wave(level) : nullptr)
    if (const int32_t* h = healthField(*w, zombiType)) healthZombi = static_cast<float>(*h);
  currentZombiHealth = healthZombi;
}

void ZombiCommon::ChangeAnimation(const std::string& animation) {
  // FixedUpdate asks for the walk on each step of the chase; without this return the clip would be
  // played anew each time.
  if (animation == currentAnimation) return;
  if (animationZombi) {
    animationZombi->play(animation);
    animationZombi->setSpeed(speedZombi + 1);
  }
  currentAnimation = animation;
}

void ZombiCommon::effect(const std::string& name, float height) {
  engine::Vec3 p = transform().position();
  if (engine::GameObject* fx = scene().templates().create(name, scene())) fx->transform().setPosition({p.x, height, p.z});
}

void ZombiCommon::FixedUpdate() {
  if (deathZombi || dying_) return;
  if (deathPlayer) {
    dying_ = true;
    effect(_destroyEffect, kDeathEffectHeight);
    scene().destroy(&gameObject());
    return;
  }
  engine::GameObject* hero = playerSoldier.get();
  if (!hero) return;
  engine::Vec3 target = hero->transform().position();
  // The negated test also makes it stand still at exactly moveDistanceZombi and for a NaN
  // distance.
  if (!(engine::distance(transform().position(), target) < moveDistanceZombi)) return;
  transform().setPosition(engine::moveTowards(transform().position(), target, speedZombi * scene().fixedDeltaTime()));
  transform().lookAt(target);
  ChangeAnimation("Zombie_Walk");
}

void ZombiCommon::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (Bullet* bullet = go.get<Bullet>()) {
    // With health 10 and damage 4 the bar shows 0.6, then 0.2, and the third bullet kills. A
    // zombie whose health starts at 0 dies on the first bullet.
    if (currentZombiHealth > 0) currentZombiHealth -= bullet->damageBullet;
    if (currentZombiHealth <= 0) {
      deathZombi = true;
      HitZombi();
    } else {
      if (healthBarFilling) healthBarFilling->setFillAmount(currentZombiHealth / healthZombi);
      effect(_destroyBulletEffect, kHitEffectHeight);
    }
    scene().destroy(&go);
  }
  // Touching the hero kills the zombie whatever its health, with chest and kill event as for a
  // bullet.
  if (go.get<PlayerController>()) HitZombi();
}

void ZombiCommon::HitZombi() {
  if (dying_) return;
  dying_ = true;
  effect(_destroyEffect, kDeathEffectHeight);
  dropChest();
  raiseKill();
  scene().destroy(&gameObject());
}

void ZombiCommon::dropChest() {
  // Read at the moment of death, so the chest comes from the checkpoint reached by then, not the
  // one at creation.
  int32_t counter = scene().prefs().getInt(keys::kCheckpointsCaunt, -1);
  chestsPrefab = _levelData ? _levelData->chests(level, counter) : nullptr;
  int32_t i = chestIndex();
  // A run zombie with id 3 has index 2 and needs a list of at least three chests; an id left at 0
  // gives -1 and ends here.
  if (!chestsPrefab || i < 0 || static_cast<size_t>(i) >= chestsPrefab->сhestPref.size()) {
    engine::log().warning("a zombie killed at checkpoint " + std::to_string(counter) + " of run level " +
                          std::to_string(level) + " has no chest at index " + std::to_string(i) + "; none is dropped");
    return;
  }
  engine::Vec3 p = transform().position();
  if (engine::GameObject* chest = scene().templates().create(chestsPrefab->сhestPref[static_cast<size_t>(i)], scene()))
    chest->transform().setPosition({p.x, kChestHeight, p.z});
}

}  // namespace game
