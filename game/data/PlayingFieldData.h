#pragma once
// Every designer file the playing field is built from, read and checked together at start-up.
#include <filesystem>

#include "game/data/BoardData.h"
#include "game/data/DesignerData.h"
#include "game/data/EconomyData.h"
#include "game/data/Loaded.h"

namespace game {

struct PlayingFieldData {
  DesignerData designer;  // pictures.json, catalogue.json
  BoardData board;        // board.json
  EconomyData economy;    // economy.json
};

// The first fault names its file. Never throws.
Loaded<PlayingFieldData> loadPlayingFieldData(const std::filesystem::path& dataDir);

}  // namespace game
