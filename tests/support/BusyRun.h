#pragma once
// The busy run's world (app/BusyRun.h) and the game's models to build it from.
#include "app/BusyRun.h"
#include "engine/render/ModelLibrary.h"

namespace support {

using app::BusyRun;

// The game's models, clips and effects from the source data folder, loaded once.
const engine::ModelLibrary& gameModels();

}  // namespace support
