/*
 * Runs one enemy as a small state machine: SetState installs three operations, and Update calls
 * the middle one while the enemy lives. Start enters the idle state; SetTargetPos, used by sight
 * and, through SetAlertPos, by the hero's shots, stores a position and leads to INSPECT. There a
 * forward ray that meets the hero leads to ATTACK, which returns to INSPECT when its timer ends,
 * and a wait that runs out falls back to the idle state. The states share one agent, so a stop
 * made in one has to be undone by a resume in a later one.
 */
#include "game/arena/FT_Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/arena/FT_Manager.h"
#include "game/arena/FT_Player.h"

namespace game {

using engine::Vec3;
using State = FNPC_EnemyState;

FNPC_WeaponStats weaponStats(FNPC_WeaponType type) {
  switch (type) {
    case FNPC_WeaponType::KNIFE:
      return {1, 0.2f, 0.4f};
    case FNPC_WeaponType::RIFLE:
      return {20, 0.025f, 0.05f};
    case FNPC_WeaponType::SHOTGUN:
      return {20, 0.35f, 0.75f};
  }
  return {1, 0.2f, 0.4f};
}

namespace {

struct Triple {
  FT_Enemy::InitState init, update, end;
};

void show(engine::GameObject* go, bool on) {
  if (go) go->setActive(on);
}

}  // namespace

float FT_Enemy::dt() const { return scene().deltaTime(); }

void FT_Enemy::Start() {
  // Has to precede SetState: the init of IDLE_STATIC sends the agent to startingPos.
  startingPos = transform().position();
  SetWeapon();
  SetState(idleState);
  FT_Manager::AddToEnemyCount();
}

// Copies the numbers once, from Start. AttackAction reads weaponType itself, so changing the type
// later without calling this would leave the old range and timings with the new weapon.
void FT_Enemy::SetWeapon() {
  toggleWeapon();
  const FNPC_WeaponStats s = weaponStats(weaponType);
  weaponRange = s.weaponRange;
  weaponActionTime = s.weaponActionTime;
  weaponTime = s.weaponTime;
}

void FT_Enemy::toggleWeapon() {
  show(meleeWeapon, false);
  show(rangedWeapon, false);
  if (weaponType == FNPC_WeaponType::KNIFE)
    show(meleeWeapon, true);
  else
    show(rangedWeapon, true);
}

void FT_Enemy::SetState(FNPC_EnemyState newState) {
  if (newState == currentState) return;
  if (_endState) (this->*_endState)();
  Triple t{nullptr, nullptr, nullptr};
  switch (newState) {
    case State::IDLE_STATIC:
      t = {&FT_Enemy::StateInit_IdleStatic, &FT_Enemy::StateUpdate_IdleStatic, &FT_Enemy::StateEnd_IdleStatic};
      break;
    case State::IDLE_ROAMER:
      t = {&FT_Enemy::StateInit_IdleRoamer, &FT_Enemy::StateUpdate_IdleRoamer, &FT_Enemy::StateEnd_IdleRoamer};
      break;
    case State::IDLE_PATROL:
      t = {&FT_Enemy::StateInit_IdlePatrol, &FT_Enemy::StateUpdate_IdlePatrol, &FT_Enemy::StateEnd_IdlePatrol};
      break;
    case State::INSPECT:
      t = {&FT_Enemy::StateInit_Inspect, &FT_Enemy::StateUpdate_Inspect, &FT_Enemy::StateEnd_Inspect};
      break;
    case State::ATTACK:
      t = {&FT_Enemy::StateInit_Attack, &FT_Enemy::StateUpdate_Attack, &FT_Enemy::StateEnd_Attack};
      break;
    default:  // the states without operations
      break;
  }
  _initState = t.init;
  _updateState = t.update;
  _endState = t.end;
  if (_initState) (this->*_initState)();
  // Set after init has run, so during init currentState still names the state being left, and an
  // init that called SetState would have its choice overwritten here.
  currentState = newState;
}

void FT_Enemy::Update() {
  // Downed earlier in this frame: its object goes at the frame's end.
  if (dead_) return;
  if (_updateState) (this->*_updateState)();
}

bool FT_Enemy::HasReachedMyDestination() const {
  if (!navMeshAgent) return false;
  return distance(transform().position(), navMeshAgent->destination()) <= kArrivalDistance;
}

void FT_Enemy::RandomRotate() {
  engine::Random& r = scene().random();
  const float angle = static_cast<float>(r.range(45, 180));
  const int coin = r.range(0, 2);
  transform().rotate({0, coin == 1 ? angle : -angle, 0});
}

// Sends the agent to whatever the forward ray meets, up to 50 units away. If that is closer than 3
// units, the direction is reflected and the second ray's hit becomes the goal.
void FT_Enemy::AdvanceIdle() {
  engine::PhysicsWorld& physics = scene().system<engine::PhysicsWorld>();
  const Vec3 from = transform().position();
  // No hit reads as a hit at distance 0 with point and normal zero.
  engine::RaycastHit hit = physics.raycast(from, transform().forward(), kIdleRayLength, hitTestLayer).value_or(engine::RaycastHit{});
  if (hit.distance < kBounceDistance) {
    const Vec3 v = hit.point - from, n = hit.normal;
    // Reflection about the surface: v = (2, 0, 1) against n = (-1, 0, 0) gives a dot of -2 and
    // mirrored = (-2, 0, 1). After a miss v is -from and n is zero, so the second ray heads for
    // the world origin.
    const Vec3 mirrored = v - n * (2 * dot(v, n));
    hit = physics.raycast(from, mirrored, kIdleRayLength, hitTestLayer).value_or(engine::RaycastHit{});
  }
  if (!navMeshAgent) return;
  navMeshAgent->resume();
  navMeshAgent->setDestination(hit.point);
}

void FT_Enemy::StateInit_IdleStatic() {
  if (!navMeshAgent) return;
  navMeshAgent->setDestination(startingPos);
  navMeshAgent->resume();
}

void FT_Enemy::StateInit_IdlePatrol() {
  if (navMeshAgent) navMeshAgent->speed = speed.x;
}

void FT_Enemy::StateInit_IdleRoamer() {
  if (navMeshAgent) navMeshAgent->speed = speed.y;
  idleTimer.StartTimer(scene().random().range(2.f, 4.f));
  RandomRotate();
  AdvanceIdle();
  idleWaiting = false;
  idleMoving = true;
}

// Alternates walking for 2 to 4 s with standing for 2.5 to 6.5 s, both measured by idleTimer.
// Exactly one of idleMoving and idleWaiting is true; a walker that arrives early just picks a new
// goal.
void FT_Enemy::StateUpdate_IdleRoamer() {
  engine::Random& r = scene().random();
  idleTimer.UpdateTimer(dt());
  if (idleMoving) {
    if (HasReachedMyDestination()) AdvanceIdle();
  } else if (idleWaiting) {
    idleRotateTimer.UpdateTimer(dt());
    if (idleRotateTimer.IsFinished()) {
      RandomRotate();
      idleRotateTimer.StartTimer(r.range(1.5f, 3.25f));
    }
  }
  if (!idleTimer.IsFinished()) return;
  if (idleMoving) {
    if (navMeshAgent) navMeshAgent->stop();
    const float standing = r.range(2.5f, 6.5f);
    // The first turn comes halfway through the pause, such as 2.5 s into one of 5 s; later turns
    // follow at intervals of 1.5 to 3.25 s.
    idleRotateTimer.StartTimer(standing * 0.5f);
    idleTimer.StartTimer(standing);
  } else if (idleWaiting) {
    idleTimer.StartTimer(r.range(2.f, 4.f));
    AdvanceIdle();
  }
  const bool wasMoving = idleMoving;
  idleWaiting = wasMoving;
  idleMoving = !wasMoving;
}

void FT_Enemy::StateInit_Inspect() {
  if (navMeshAgent) {
    navMeshAgent->speed = speed.z;
    navMeshAgent->resume();
  }
  inspectTimer.StopTimer();
  inspectWait = false;
}

void FT_Enemy::StateUpdate_Inspect() {
  engine::Random& r = scene().random();
  if (HasReachedMyDestination() && !inspectWait) {
    inspectWait = true;
    inspectTimer.StartTimer(kInspectWait);
    inspectTurnTimer.StartTimer(kInspectTurn);
  }
  // Repeated each frame because SetTargetPos may move targetPos while the state stays INSPECT.
  if (navMeshAgent) navMeshAgent->setDestination(targetPos);
  auto hit = scene().system<engine::PhysicsWorld>().raycast(transform().position(), transform().forward(), weaponRange,
                                                             hitTestLayer);
  if (hit && hit->gameObject() && hit->gameObject()->compareTag("Player")) SetState(State::ATTACK);
  if (!inspectWait) return;
  inspectTimer.UpdateTimer(dt());
  inspectTurnTimer.UpdateTimer(dt());
  if (inspectTurnTimer.IsFinished()) {
    RandomRotate();
    inspectTurnTimer.StartTimer(r.range(0.5f, 1.25f));
  }
  if (inspectTimer.IsFinished()) SetState(idleState);
}

void FT_Enemy::StateInit_Attack() {
  if (navMeshAgent) {
    navMeshAgent->stop();
    navMeshAgent->setVelocity({});
  }
  // Drops an action still pending from an earlier attack, so one attack brings one action.
  cancelInvoke("AttackAction");
  invoke("AttackAction", weaponActionTime, [this] { AttackAction(); });
  // Longer than weaponActionTime for each weapon: the knife strikes at 0.2 s and the state ends
  // after 0.4 s.
  attackActionTimer.StartTimer(weaponTime);
  actionDone = false;
}

void FT_Enemy::StateUpdate_Attack() {
  attackActionTimer.UpdateTimer(dt());
  if (attackActionTimer.IsFinished() && !actionDone) {
    SetState(State::INSPECT);
    actionDone = true;
  }
}

// Runs from the delayed call, not from the state's update, so it checks dead_ itself. The
// weaponPivot test also covers fire, which uses the pivot unchecked.
void FT_Enemy::AttackAction() {
  if (dead_ || !weaponPivot) return;
  engine::Random& r = scene().random();
  switch (weaponType) {
    case FNPC_WeaponType::KNIFE: {
      const engine::Transform& pivot = weaponPivot->transform();
      auto hits = scene().system<engine::PhysicsWorld>().sphereCastAll(pivot.position(), kKnifeRadius, pivot.forward());
      for (const engine::RaycastHit& hit : hits) {
        engine::GameObject* go = hit.gameObject();
        if (!go || !go->compareTag("Player")) continue;
        if (auto* hero = go->get<FT_Player>()) hero->HitDamage();
      }
      break;
    }
    case FNPC_WeaponType::RIFLE:
      fire(r.range(-7.5f, 7.5f));
      break;
    case FNPC_WeaponType::SHOTGUN:
      for (int i = 0; i < 5; ++i) fire(static_cast<float>(r.range(-15, 15)));
      break;
  }
}

void FT_Enemy::fire(float spreadDegrees) {
  engine::GameObject* shot = scene().templates().create(proyectilePrefab, scene());
  if (!shot) return;
  shot->transform().setPosition(weaponPivot->transform().position());
  shot->transform().setRotation(weaponPivot->transform().rotation());
  shot->transform().rotate({0, spreadDegrees, 0});
}

// Gunfire does not draw a static enemy from its post; sight still does, since it calls
// SetTargetPos directly.
void FT_Enemy::SetAlertPos(Vec3 newPos) {
  if (idleState == State::IDLE_STATIC) return;
  SetTargetPos(newPos);
}

void FT_Enemy::SetTargetPos(Vec3 newPos) {
  if (dead_) return;
  targetPos = newPos;
  // During an attack only the position is stored; the INSPECT that follows then walks to it.
  if (currentState != State::ATTACK) SetState(State::INSPECT);
}

void FT_Enemy::Damage() {
  if (dead_) return;
  // Set before anything else, so that later hits, Update and a pending AttackAction all see it
  // while the object still exists.
  dead_ = true;
  if (navMeshAgent) navMeshAgent->setVelocity({});
  FT_Manager::AddScore(1);
  const Vec3 p = transform().position();
  if (engine::GameObject* blast = scene().templates().create(exp, scene())) blast->transform().setPosition({p.x, 0, p.z});
  FT_Manager::RemoveEnemy();
  scene().destroy(&gameObject());
}

}  // namespace game
