/*
 * Turns the hero's first contact into the next checkpoint: it advances the saved counter,
 * announces it, creates the render point and halts the hero, or lets him run on when the level
 * data lists no zombies there.
 */
#include "game/zombies/TriggerCheckPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/economy/SaveKeys.h"
#include "game/run/LevelData.h"
#include "game/run/PlayerController.h"

namespace game {

void TriggerCheckPoint::OnTriggerEnter(engine::Collider& other) {
  PlayerController* hero = other.gameObject().get<PlayerController>();
  if (!hero || passed_) return;
  passed_ = true;
  RenderPoint();
  hero->StopMovement();
  scene().destroy(&gameObject());
  // Nobody to wait for: he would stand here for good.
  const ZombiPrefab* here =
      _levelData ? _levelData->checkpoint(hero->level, scene().prefs().getInt(keys::kCheckpointsCaunt, -1)) : nullptr;
  if (!here || here->zombiPref.empty()) hero->RunOn();
}

void TriggerCheckPoint::RenderPoint() {
  engine::Preferences& prefs = scene().prefs();
  // From the default -1 the first checkpoint becomes 0. This comes before the rest because the
  // lookup in OnTriggerEnter and the spawner read the raised value.
  prefs.setInt(keys::kCheckpointsCaunt, prefs.getInt(keys::kCheckpointsCaunt, -1) + 1);
  OnTutorialStart.raise();
  engine::Vec3 p = transform().position();
  if (engine::GameObject* rp = scene().templates().create(renderPointPrefabs, scene()))
    rp->transform().setPosition({p.x, p.y, p.z + kRenderPointAhead});
}

}  // namespace game
