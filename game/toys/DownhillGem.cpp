/*
 * Swaps the gem for its effect on the first touch.
 */
#include "game/toys/DownhillGem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"

namespace game {

void DownhillGem::OnTriggerEnter(engine::Collider&) {
  // The destroyed check keeps a second collider entering before the gem is gone from creating
  // another effect.
  if (effPrefab.empty() || gameObject().isDestroyed()) return;
  if (engine::GameObject* fx = scene().templates().create(effPrefab, scene())) {
    fx->transform().setPosition(transform().position());
    fx->transform().setRotation(engine::Quat::identity());
    if (auto* p = fx->getInChildren<engine::ParticleEffect>()) p->play();
  }
  // Runs even when the template could not be created.
  scene().destroy(&gameObject());
}

}  // namespace game
