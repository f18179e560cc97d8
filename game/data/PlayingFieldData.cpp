/*
 * Gathers the data the playing field needs from one directory, stopping at the first loader that
 * fails and passing its message on. The run data must be loaded before the levels, which are
 * checked against its zombie templates. The zombies' models are checked here because that needs
 * both the run data and the model library.
 */
#include "game/data/PlayingFieldData.h"

#include "game/data/LevelsData.h"

namespace game {

Loaded<PlayingFieldData> loadPlayingFieldData(const std::filesystem::path& dataDir) {
  using Result = Loaded<PlayingFieldData>;
  Loaded<DesignerData> designer = loadDesignerData(dataDir);
  if (!designer.ok()) return Result::failed(designer.error);
  Loaded<BoardData> board = loadBoardData(dataDir / "board.json");
  if (!board.ok()) return Result::failed(board.error);
  Loaded<EconomyData> economy = loadEconomyData(dataDir / "economy.json");
  if (!economy.ok()) return Result::failed(economy.error);
  Loaded<RunData> run = loadRunData(dataDir / "run.json");
  if (!run.ok()) return Result::failed(run.error);
  Loaded<LevelDataShooter> levels = loadLevelsData(dataDir / "levels.json", run.data);
  if (!levels.ok()) return Result::failed(levels.error);
  engine::ModelLibraryResult models = engine::loadModelLibrary(dataDir.string());
  // The library reports a list of errors, while Loaded carries a single one, so the first is
  // passed on.
  if (!models.ok()) return Result::failed(models.errors.front());
  // A zombie's model must be one the library holds, as every model the run names is.
  for (size_t i = 0; i < run.data.zombies.size(); ++i)
    if (!models.library.model(run.data.zombies[i].model))
      return Result::failed((dataDir / "run.json").string() + ": /zombies/" + std::to_string(i) + "/model: no model \"" +
                            run.data.zombies[i].model + "\" in " + (dataDir / "models").string());
  // The moves empty the local results, so this must stay after the model check. Run, levels and
  // models become shared and read-only.
  return Result::of({std::move(designer.data), std::move(board.data), std::move(economy.data),
                     std::make_shared<const RunData>(std::move(run.data)),
                     std::make_shared<const LevelDataShooter>(std::move(levels.data)),
                     std::make_shared<const engine::ModelLibrary>(std::move(models.library))});
}

}  // namespace game
