#pragma once
// The tutorial's zombie: the designer gives each one its chest index.
#include <cstdint>

#include "engine/core/Event.h"
#include "game/zombies/ZombiCommon.h"

namespace game {

class ZombiEnemiesTutorial : public ZombiCommon {
 public:
  enum class ZombiType : int32_t { SmallZombi, MediumZombi, BigZombi, BossZombi };

  static inline engine::Event<> OnKillZombi;

  int32_t zombiId = 0;  // designer-set: the chest index itself

 protected:
  int32_t chestIndex() const override { return zombiId; }
  void raiseKill() override { OnKillZombi.raise(); }
};

}  // namespace game
