#pragma once
// Reads the level-data asset (data/levels.json) and checks it against the templates the run has.
#include <filesystem>
#include <string>
#include <string_view>

#include "game/data/RunData.h"
#include "game/run/LevelData.h"

namespace game {

struct LevelsDataResult {
  LevelDataShooter data;
  std::string error;  // "<source>: /Waves/<record>/<field>: <what is wrong>", empty on success
  bool ok() const { return error.empty(); }
};

// `run` names the zombie templates; the track pieces and chests are the run's own. Never throws.
LevelsDataResult parseLevelsData(std::string_view text, const std::string& source, const RunData& run);
LevelsDataResult loadLevelsData(const std::filesystem::path& file, const RunData& run);

}  // namespace game
