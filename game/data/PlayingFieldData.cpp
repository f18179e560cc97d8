#include "game/data/PlayingFieldData.h"

namespace game {

Loaded<PlayingFieldData> loadPlayingFieldData(const std::filesystem::path& dataDir) {
  using Result = Loaded<PlayingFieldData>;
  Loaded<DesignerData> designer = loadDesignerData(dataDir);
  if (!designer.ok()) return Result::failed(designer.error);
  Loaded<BoardData> board = loadBoardData(dataDir / "board.json");
  if (!board.ok()) return Result::failed(board.error);
  Loaded<EconomyData> economy = loadEconomyData(dataDir / "economy.json");
  if (!economy.ok()) return Result::failed(economy.error);
  return Result::of({std::move(designer.data), std::move(board.data), std::move(economy.data)});
}

}  // namespace game
