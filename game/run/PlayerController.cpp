/*
 * Three flags steer the hero's fixed step: while movePlayer is set and he is neither dead nor
 * finished he moves forward, otherwise he looks for a zombie to aim at. Events and outside calls
 * change the flags: the start panel gives him speed, StopMovement halts him, counted kills release
 * him through RunOn, and zombie contacts can end in Death. Once deathPlayer is set, health and
 * armour pickups, RunOn and aiming have no effect. Start sets the flags afresh for each load.
 */
#include "game/run/PlayerController.h"

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/board/MergeWeapon.h"
#include "game/economy/SaveKeys.h"
#include "game/run/ItemSlotPlayer.h"
#include "game/run/LevelData.h"
#include "game/run/StartPanel.h"
#include "game/zombies/ZombiEnemies.h"
#include "game/zombies/ZombiEnemiesTutorial.h"

namespace game {

const char* PlayerController::aimState(int32_t id) {
  // Indexed by weapon id, so it needs one entry for each id the range check lets through: 4 gives
  // Gunplay, 6 gives Shotgun.
  static constexpr const char* kStates[] = {"Shooting", "Shooting", "Shooting", "Shooting", "Gunplay",
                                            "Gunplay",  "Shotgun",  "Gunplay",  "Gunplay",  "Gunplay",
                                            "Shotgun",  "Shotgun",  "Gunplay"};
  return id >= 0 && id <= 12 ? kStates[id] : "";
}

void PlayerController::show(const engine::Ref<engine::GameObject>& go, bool on) {
  // A reference that is unset or whose object is gone is skipped, so callers need not test it.
  if (engine::GameObject* g = go.get()) g->setActive(on);
}

const char* PlayerController::stateName() const {
  // Death and FinishMovement also clear movePlayer, so both are tested first; otherwise either
  // would read as Stopped.
  if (deathPlayer) return "Dead";
  if (finishPlayer) return "Finished";
  if (!movePlayer) return "Stopped";
  // Between Start and MoveStart he may move but has no speed, which is Waiting.
  return speedPlayer > 0 ? "Running" : "Waiting";
}

void PlayerController::Awake() { level = scene().prefs().getInt(keys::kLevelShooterGame, 0); }

void PlayerController::OnEnable() {
  // Both kinds of zombie feed the same kill counter. Each subscription needs its match in
  // OnDisable, or the event would go on calling a disabled hero.
  ZombiEnemies::OnKillZombi.subscribe(this, &PlayerController::CountKillZombi);
  ZombiEnemiesTutorial::OnKillZombi.subscribe(this, &PlayerController::CountKillZombi);
  MergeWeapon::OnWeaponBest.subscribe(this, &PlayerController::BestWeapon);
  ItemSlotPlayer::OnPlusHealth.subscribe(this, &PlayerController::OnHealthPlus);
  ItemSlotPlayer::OnPlusArmor.subscribe(this, &PlayerController::OnArmorPlus);
  ItemSlotPlayer::OnPlusPatron.subscribe(this, &PlayerController::OnPatronPlus);
  StartPanel::OnStartLevel.subscribe(this, &PlayerController::MoveStart);
}

void PlayerController::OnDisable() {
  ZombiEnemies::OnKillZombi.unsubscribe(this, &PlayerController::CountKillZombi);
  ZombiEnemiesTutorial::OnKillZombi.unsubscribe(this, &PlayerController::CountKillZombi);
  MergeWeapon::OnWeaponBest.unsubscribe(this, &PlayerController::BestWeapon);
  ItemSlotPlayer::OnPlusHealth.unsubscribe(this, &PlayerController::OnHealthPlus);
  ItemSlotPlayer::OnPlusArmor.unsubscribe(this, &PlayerController::OnArmorPlus);
  ItemSlotPlayer::OnPlusPatron.unsubscribe(this, &PlayerController::OnPatronPlus);
  StartPanel::OnStartLevel.unsubscribe(this, &PlayerController::MoveStart);
}

void PlayerController::Start() {
  _currentHealth = maxHealth;
  show(barArmor, _currentArmor > 0);
  // Set although the speed is 0: the fixed step then takes the moving branch, so he stands still
  // and does not aim until MoveStart.
  movePlayer = true;
  deathPlayer = false;
  finishPlayer = false;
  killCountZombi = 0;
  show(weaponArsenal, false);
  BestWeapon();
  speedPlayer = 0;
  ChangeAnimation("Idle");
  show(_plusEffect, false);
}

void PlayerController::MoveStart() {
  speedPlayer = kRunSpeed;
  ChangeAnimation("Run");
  if (animationPlay) animationPlay->setSpeed(kRunAnimationSpeed);
}

void PlayerController::BestWeapon() {
  // At most one model is shown, the one whose index equals the stored best id. An id outside the
  // list hides them all.
  for (size_t i = 0; i < weapon.size(); ++i)
    show(weapon[i], static_cast<int32_t>(i) == scene().prefs().getInt(keys::kBestWeapon, 0));
}

void PlayerController::ChangeAnimation(const std::string& animation) {
  // The fixed step asks for the same state again and again; without this test the animation would
  // be started anew each time.
  if (animation == currentAnimation) return;
  if (animationPlay) animationPlay->play(animation);
  currentAnimation = animation;
}

void PlayerController::ShotAnimation(int32_t weaponId) {
  if (weaponId >= 0 && weaponId <= 12) ChangeAnimation(aimState(weaponId));
}

void PlayerController::StopMovement() {
  movePlayer = false;
  ChangeAnimation("Idle");
}

void PlayerController::FinishMovement() {
  movePlayer = false;
  // Keeps the fixed step from moving him, or from replacing the dance with Idle when no target is
  // found.
  finishPlayer = true;
  ChangeAnimation("Dancing");
  show(barHealth, false);
}

// Speed is not touched, so he goes on at the speed MoveStart gave him. The kill counter returns to
// 0 so that the next checkpoint counts only its own kills.
void PlayerController::RunOn() {
  if (deathPlayer) return;
  movePlayer = true;
  show(weaponArsenal, false);
  BestWeapon();
  ChangeAnimation("Run");
  killCountZombi = 0;
}

void PlayerController::FixedUpdate() {
  if (movePlayer && !deathPlayer && !finishPlayer) {
    Movement();
    return;
  }
  engine::GameObject* target = SearchTarget();
  if (target && !deathPlayer) {
    transform().lookAt(target->transform().position());
    show(weaponArsenal, true);
    BestWeapon();
    ShotAnimation(scene().prefs().getInt(keys::kBestWeapon, 0));
    // SearchTarget keeps the old target when it finds no other, so one that has gone out of reach
    // must be dropped here.
    if (engine::distance(transform().position(), target->transform().position()) > attackDist) currentTarget.reset();
  } else if (!target && !deathPlayer && !finishPlayer) {
    show(weaponArsenal, false);
    ChangeAnimation("Idle");
  }
}

void PlayerController::Movement() {
  transform().translate(engine::Vec3{0, 0, 1} * speedPlayer * scene().fixedDeltaTime());
  // Faces him down the track again after lookAt has turned him toward a zombie.
  transform().setRotation(engine::Quat::identity());
}

engine::GameObject* PlayerController::SearchTarget() {
  engine::Vec3 here = transform().position();
  // Infinity lets the first zombie found win, whatever its distance; after that only a strictly
  // nearer one replaces it.
  float least = std::numeric_limits<float>::infinity();
  for (engine::Collider* c : scene().system<engine::PhysicsWorld>().overlapSphere(here, attackDist)) {
    engine::GameObject& go = c->gameObject();
    // The overlap returns colliders of every kind, so the tags pick out the zombies, and objects
    // already destroyed are passed over.
    if (go.isDestroyed() || !(go.compareTag("Zombi") || go.compareTag("BossZombi"))) continue;
    float d = engine::distance(here, go.transform().position());
    if (d < least) {
      least = d;
      currentTarget = &go;
    }
  }
  // With none in the sphere this is still the target of an earlier step, which may have been
  // destroyed since.
  engine::GameObject* t = currentTarget.get();
  return t && !t->isDestroyed() ? t : nullptr;
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (go.compareTag("Zombi")) zombiContact(kZombiHealthHit);
  if (go.compareTag("BossZombi")) zombiContact(kBossHealthHit);
}

void PlayerController::zombiContact(int32_t healthHit) {
  // Armour takes the whole contact and passes nothing on to health. A boss costs it the same 33 as
  // a small zombie, so from 100 it goes 67, 34, 1, -32: four contacts are absorbed and the fifth
  // reaches health.
  if (_currentArmor > 0) {
    ChangeArmor(kZombiArmorHit);
    return;
  }
  _currentArmor = 0;
  if (_currentHealth > 0)
    ChangeHealth(healthHit);
  else
    Death();
}

void PlayerController::ChangeArmor(int32_t value) {
  _currentArmor += value;
  if (_currentArmor <= 0) {
    show(barArmor, false);
    // Sends a plain 0 rather than the fraction, which could be negative here.
    ArmorChanqed.raise(0.f);
    if (_currentHealth <= 0) Death();
    return;
  }
  show(barArmor, true);
  // Cast before dividing, as whole numbers would give 0 for anything short of full: 34 of 100 must
  // give 0.34.
  ArmorChanqed.raise(static_cast<float>(_currentArmor) / static_cast<float>(maxArmor));
}

void PlayerController::ChangeHealth(int32_t value) {
  _currentHealth += value;
  if (_currentHealth <= 0) {
    // Death raises the zero fraction itself, so listeners are not sent a negative one.
    Death();
    return;
  }
  HealthChanqed.raise(static_cast<float>(_currentHealth) / static_cast<float>(maxHealth));
}

void PlayerController::Death() {
  movePlayer = false;
  // Set before the events go out, so their listeners already find him dead.
  deathPlayer = true;
  HealthChanqed.raise(0.f);
  // Contacts after the death call it again; the run is lost, and reported, only once.
  if (!restartRaised_) {
    restartRaised_ = true;
    OnGameRestart.raise();
  }
  show(weaponArsenal, false);
  BestWeapon();
  ChangeAnimation("Death");
}

void PlayerController::showPlusEffect() {
  show(_plusEffect, true);
  invoke("ActivePlusEffect", kPlusEffectSeconds, [this] { ActivePlusEffect(); });
}

void PlayerController::ActivePlusEffect() { show(_plusEffect, false); }

void PlayerController::OnHealthPlus(int32_t healthPlus) {
  if (deathPlayer) return;
  // Capped at full: 90 plus 25 gives 100.
  _currentHealth = std::min(maxHealth, _currentHealth + healthPlus);
  HealthChanqed.raise(static_cast<float>(_currentHealth) / static_cast<float>(maxHealth));
  showPlusEffect();
}

void PlayerController::OnArmorPlus(int32_t armorPlus) {
  if (deathPlayer) return;
  // Capped in the same way: 50 plus 67 gives 100.
  _currentArmor = std::min(maxArmor, _currentArmor + armorPlus);
  ArmorChanqed.raise(static_cast<float>(_currentArmor) / static_cast<float>(maxArmor));
  showPlusEffect();
  // The bar is hidden while he has no armour, so a pickup has to bring it back.
  show(barArmor, true);
}

// The count itself is kept by PatronBarPlayer; the hero only shows the effect.
void PlayerController::OnPatronPlus(int32_t /*plus*/) { showPlusEffect(); }

void PlayerController::CountKillZombi() {
  // One kill is enough in the tutorial run, level 0. Elsewhere the current checkpoint's list sets
  // the number: with three names in it, the third kill sends him on.
  int32_t needed = 1;
  if (level != 0) {
    // A counter outside the list (none passed yet, or past the last) finds no checkpoint to wait for.
    zombiPrefab = _levelData ? _levelData->checkpoint(level, scene().prefs().getInt(keys::kCheckpointsCaunt, -1)) : nullptr;
    needed = zombiPrefab ? static_cast<int32_t>(zombiPrefab->zombiPref.size()) : 0;
  }
  startCountZombi = needed;
  ++killCountZombi;
  // Counted apart because RunOn sets killCountZombi back to 0.
  ++killsThisRun_;
  // At least, not exactly: a straggler's surplus kill must not leave him waiting for good.
  if (killCountZombi >= needed && !deathPlayer) RunOn();
}

}  // namespace game
