#pragma once
// The economy's designer values (data/economy.json): shop packs, the weapon choice entries, pictures.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Loaded.h"

namespace game {

struct EconomyData {
  // The shop shows one button per pack and one label each; the choice list holds each weapon once.
  static constexpr size_t kMaxPacks = 16;
  static constexpr size_t kMaxChoices = 13;

  // Labels of the currency shop: element 0 the base amount, then one per coin pack.
  int32_t packLabels = 4;
  std::vector<int32_t> coinPacks{1, 2, 3};
  std::vector<int32_t> gemPacks{100, 500, 1200};
  std::vector<int32_t> prices{0, 199, 499, 999};
  std::vector<int32_t> weaponChoiceIds{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  struct Pictures {
    // Keys of data/pictures.json.
    std::string coin = "coin", gem = "gem", close = "close", selected = "ok", shop = "shop",
                upgrades = "level_up", weapons = "damage";
  } pictures;
};

// `source` names the text in messages (the file's path): "<source>: <json path>: <what is wrong>".
// A failed load holds the defaults.
Loaded<EconomyData> parseEconomyData(std::string_view text, const std::string& source);
Loaded<EconomyData> loadEconomyData(const std::filesystem::path& file);

}  // namespace game
