#pragma once
// An arena enemy on the navigation mesh: idles (at its post, roaming, or patrolling), inspects where
// the hero fired or was seen, attacks when he is straight ahead within its weapon's range, and dies on
// one hit. Each state is a triple of operations (init, update, end) swapped in on a state change.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "game/arena/FT_Timer.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace game {

enum class FNPC_EnemyState {
  IDLE_STATIC = 0,
  IDLE_ROAMER = 1,
  IDLE_PATROL = 2,
  INSPECT = 3,
  ATTACK = 4,
  FIND_WEAPON = 5,
  KNOCKED_OUT = 6,
  DEAD = 7,
  NONE = 8,
};

enum class FNPC_WeaponType { KNIFE = 0, RIFLE = 1, SHOTGUN = 2 };

// The constant table each weapon applies at start.
struct FNPC_WeaponStats {
  float weaponRange;       // length of the ray that starts an attack
  float weaponActionTime;  // from entering the attack to the action
  float weaponTime;        // length of the attack state
};
FNPC_WeaponStats weaponStats(FNPC_WeaponType type);

class FT_Enemy : public engine::Component {
 public:
  using InitState = void (FT_Enemy::*)();

  static constexpr float kArrivalDistance = 1.5f;
  static constexpr float kIdleRayLength = 50;
  static constexpr float kBounceDistance = 3;
  static constexpr float kKnifeRadius = 2;
  static constexpr float kInspectWait = 2;
  static constexpr float kInspectTurn = 1;

  engine::NavMeshAgent* navMeshAgent = nullptr;
  engine::Vec3 speed{6, 7, 16};  // patrol, roaming, inspecting
  std::string proyectilePrefab;  // template name
  InitState _initState = nullptr, _updateState = nullptr, _endState = nullptr;
  FNPC_WeaponType weaponType = FNPC_WeaponType::KNIFE;
  FNPC_EnemyState idleState = FNPC_EnemyState::IDLE_ROAMER;
  FNPC_EnemyState currentState = FNPC_EnemyState::NONE;
  engine::Vec3 targetPos{};
  engine::Vec3 startingPos{};
  engine::LayerMask hitTestLayer{};
  float weaponRange = 0;
  engine::GameObject* weaponPivot = nullptr;
  float weaponActionTime = 0;
  float weaponTime = 0;
  engine::GameObject* meleeWeapon = nullptr;
  engine::GameObject* rangedWeapon = nullptr;
  std::string exp;  // template of the effect left where it dies
  FT_Timer idleTimer, idleRotateTimer;
  bool idleWaiting = false, idleMoving = false;
  FT_Timer inspectTimer, inspectTurnTimer;
  bool inspectWait = false;
  FT_Timer attackActionTimer;
  bool actionDone = false;

  void SetState(FNPC_EnemyState newState);
  bool HasReachedMyDestination() const;
  void SetAlertPos(engine::Vec3 newPos);
  void SetTargetPos(engine::Vec3 newPos);
  // One hit kills; a second hit before the removal is flushed finds it dead already.
  void Damage();
  void toggleWeapon();
  bool isDead() const { return dead_; }

  void Start() override;
  void Update() override;

 private:
  void SetWeapon();
  void StateInit_IdleStatic();
  void StateUpdate_IdleStatic() {}
  void StateEnd_IdleStatic() {}
  void StateInit_IdleRoamer();
  void StateUpdate_IdleRoamer();
  void StateEnd_IdleRoamer() {}
  void StateInit_IdlePatrol();
  void StateUpdate_IdlePatrol() {}
  void StateEnd_IdlePatrol() {}
  void StateInit_Inspect();
  void StateUpdate_Inspect();
  void StateEnd_Inspect() {}
  void StateInit_Attack();
  void StateUpdate_Attack();
  void StateEnd_Attack() {}
  void AdvanceIdle();
  void RandomRotate();
  void AttackAction();
  void fire(float spreadDegrees);
  float dt() const;

  bool dead_ = false;
};

}  // namespace game
