/*
 * Chooses one clip name a frame from the state of the hero or enemy and starts it if the animator
 * is not already playing it. The last chosen name is kept, so the hero's one-shot sounds go out on
 * a change of clip and not on every frame.
 */
#include "game/arena/ArenaLook.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/fx/SoundSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/arena/FT_Enemy.h"
#include "game/arena/FT_Manager.h"
#include "game/arena/FT_Player.h"

namespace game {

namespace {
constexpr float kMoving = 0.5f;  // units a second under which a figure stands
constexpr float kRunning = 10;   // an inspecting enemy (16 u/s) runs; roaming and patrolling walk
}  // namespace

void ArenaLook::LateUpdate() {
  if (!animator) return;
  const char* clip = hero ? heroClip() : enemy ? enemyClip() : nullptr;
  if (clip && !animator->isPlaying(clip)) animator->play(clip);
  if (!clip || clip == last_) return;
  if (engine::SoundSource* out = sound.get(); out && hero) {
    const std::string_view now = clip;
    if (now == "Death") out->playOneShot("death");
    if (now == "Dancing") out->playOneShot("finish");
  }
  // Advances even when there is no sound source, so a missed sound is not made up later. The view
  // stays valid because the clip names are string literals.
  last_ = clip;
}

const char* ArenaLook::heroClip() const {
  // Tested first, so a disabled hero shows Death even when no enemies are left.
  if (!hero->enabled()) return "Death";
  if (FT_Manager::myslf && FT_Manager::myslf->enemyCount <= 0) return "Dancing";
  const engine::Rigidbody* body = hero->myRigidBody;
  if (body && body->velocity().length() > kMoving) return "Run";
  return "Aim";
}

const char* ArenaLook::enemyClip() const {
  if (enemy->currentState == FNPC_EnemyState::ATTACK)
    return enemy->weaponType == FNPC_WeaponType::KNIFE ? "Strike" : "Shooting";
  // An enemy without an agent counts as standing still.
  const float speed = enemy->navMeshAgent ? enemy->navMeshAgent->velocity().length() : 0;
  if (speed > kRunning) return "Run";
  if (speed > kMoving) return "Walk";
  return enemy->currentState == FNPC_EnemyState::INSPECT ? "Aim" : "Idle";
}

}  // namespace game
