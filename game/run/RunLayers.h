#pragma once
// The physics layers of the run.
#include "engine/physics/Layers.h"

namespace game::layers {

// Zombies, found by the hero's and the bullets' queries.
inline constexpr int kZombi = 8;
inline constexpr const char* kZombiName = "Zombi";

// Names the layers above; done before the playing field is built, so masks by name find them.
inline bool define() { return engine::LayerMask::define(kZombiName, kZombi); }

}  // namespace game::layers
