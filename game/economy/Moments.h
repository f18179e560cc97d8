#pragma once
// Moments the rules raise as they happen, for presentation (motion, sparkle, sound) to follow.
// Nothing that hears them may change what the rules decide; the rules never wait for a listener.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

struct Moments {
  // Two pieces became `piece` (already showing its new id); the merge paid `xp` experience.
  static inline engine::Event<engine::GameObject*, int64_t> OnMerge;
  // `piece` paid `coins` of its production.
  static inline engine::Event<engine::GameObject*, int64_t> OnProduce;
  // A chest was opened by a tap (a piece restored from the store is not announced).
  static inline engine::Event<engine::GameObject*> OnUnpack;
  // A released piece was refused by the piece it was dropped on and goes to the first free slot.
  static inline engine::Event<engine::GameObject*> OnRefusedDrop;
  // A released piece was put on a slot from where it was let go (a world position).
  static inline engine::Event<engine::GameObject*, engine::Vec3> OnLanded;
  // A purchase was refused for want of coins.
  static inline engine::Event<> OnRefusedPurchase;
  // A purchase went through (a type level, an upgrade, a pack).
  static inline engine::Event<> OnPurchase;
  // A piece was sold for `coins`.
  static inline engine::Event<int64_t> OnSale;
  // The player reached `level`; the level-up paid `coins`.
  static inline engine::Event<int32_t, int64_t> OnLevelUp;
  // A chest found no free slot and was lost.
  static inline engine::Event<> OnBoardFull;
};

}  // namespace game
