#pragma once
// The zombie of the run levels. Its chest is the one at its creation number (from 1) at the spawner
// that made it.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "game/zombies/ZombiCommon.h"

namespace game {

class SpawnPoinZombi;

class ZombiEnemies : public ZombiCommon {
 public:
  enum class ZombiType : int32_t { SmallZombi, MediumZombi, BigZombi, BossZombi };

  static inline engine::Event<> OnKillZombi;

  // Its 1-based creation number; the spawner that creates it sets it.
  int32_t zombiId = 0;
  engine::Ref<SpawnPoinZombi> _zombiWaves;

 protected:
  int32_t chestIndex() const override { return zombiId - 1; }
  void raiseKill() override { OnKillZombi.raise(); }
};

}  // namespace game
