/*
 * Reacts to the hero alone, recognised by its PlayerController, and stops its movement before
 * raising OnGameOver, so listeners find the hero already finished.
 */
#include "game/run/FinishLevelShooter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/run/PlayerController.h"

namespace game {

void FinishLevelShooter::Start() {
  if (engine::GameObject* c = confettiBlast.get()) c->setActive(false);
}

void FinishLevelShooter::OnTriggerEnter(engine::Collider& other) {
  PlayerController* hero = other.gameObject().get<PlayerController>();
  if (!hero) return;
  if (engine::GameObject* c = confettiBlast.get()) c->setActive(true);
  hero->FinishMovement();
  OnGameOver.raise();
}

}  // namespace game
