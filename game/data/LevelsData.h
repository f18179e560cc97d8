#pragma once
// Reads the level-data asset (data/levels.json) and checks it against the templates the run has.
#include <filesystem>
#include <string>
#include <string_view>

#include "game/data/Loaded.h"
#include "game/data/RunData.h"
#include "game/run/LevelData.h"

namespace game {

// `run` names the zombie templates; the track pieces and chests are the run's own. A fault reads
// "<source>: /Waves/<record>/<field>: <what is wrong>". Never throws.
Loaded<LevelDataShooter> parseLevelsData(std::string_view text, const std::string& source, const RunData& run);
Loaded<LevelDataShooter> loadLevelsData(const std::filesystem::path& file, const RunData& run);

}  // namespace game
