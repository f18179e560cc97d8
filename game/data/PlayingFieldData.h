#pragma once
// Every designer file the playing field is built from, read and checked together at start-up.
#include <filesystem>
#include <memory>

#include "game/data/BoardData.h"
#include "game/data/DesignerData.h"
#include "game/data/EconomyData.h"
#include "game/data/Loaded.h"
#include "engine/render/ModelLibrary.h"
#include "game/data/RunData.h"
#include "game/run/LevelData.h"

namespace game {

struct PlayingFieldData {
  DesignerData designer;  // pictures.json, catalogue.json
  BoardData board;        // board.json
  EconomyData economy;    // economy.json
  // Shared: the run's templates keep them alive while the scene can still create from them.
  std::shared_ptr<const RunData> run;              // run.json
  std::shared_ptr<const LevelDataShooter> levels;  // levels.json
  std::shared_ptr<const engine::ModelLibrary> models;  // models/, models/clips/, effects/
};

// The first fault names its file. Never throws.
Loaded<PlayingFieldData> loadPlayingFieldData(const std::filesystem::path& dataDir);

}  // namespace game
