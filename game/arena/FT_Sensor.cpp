/*
 * Looks up its enemy once at start, then forwards both engine calls to the overridable hooks.
 */
#include "game/arena/FT_Sensor.h"

#include "engine/core/GameObject.h"
#include "game/arena/FT_Enemy.h"

namespace game {

void FT_Sensor::Start() {
  if (!npcBase) npcBase = gameObject().get<FT_Enemy>();
  StartSensor();
}

void FT_Sensor::Update() { UpdateSensor(); }

}  // namespace game
