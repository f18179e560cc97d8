#pragma once
// A board slot. A piece lies on a slot by being its child; the slot's own on/off flag is its lock.
// Only what the board manager reads is here so far: the object's flag and its children.
#include "engine/core/Component.h"

namespace game {

class ItemSlot : public engine::Component {};

}  // namespace game
