#pragma once
// The board's designer values (data/board.json): the slots with their names and unlock levels,
// the piece templates' ids, the pieces' production pace and look, the chest countdown.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Loaded.h"

namespace game {

// What every piece template builds with ("piece" in board.json).
struct PieceDefinition {
  float timeToProduceCoins = 6;
  float unpackedStartScale = 0.4f;  // the unpack tween grows the item from here
  float chestOpenEffectSeconds = 0.8f;
  int32_t chestOpenEffectBurst = 24;
};

struct BoardData {
  struct Slot {
    std::string name;  // also the slot's key in the store
    int32_t levelToUnlock = 1;
  };
  // Board order, filled row by row from the top left; at most kColumns × kRows.
  static constexpr int kColumns = 4;
  static constexpr int kRows = 5;
  std::vector<Slot> slots;

  // The weapon id each piece template carries, in the board manager's template order:
  // weapon 1-3, patron 1-3, medicine 1-3, armor 1-3.
  std::vector<int32_t> templateIds{0, 2, 4, 14, 15, 16, 18, 19, 20, 22, 23, 24};

  PieceDefinition piece;
  float timeToSpawnNewChest = 15;

  std::string lockPicture = "lock";
  std::string closePicture = "close";
  std::string levelUpPicture = "level_up";
  std::string sellPicture = "sell";
};

// `source` names the text in messages (the file's path): "<source>: <json path>: <what is wrong>".
// Never throws.
Loaded<BoardData> parseBoardData(std::string_view text, const std::string& source);
Loaded<BoardData> loadBoardData(const std::filesystem::path& file);

}  // namespace game
