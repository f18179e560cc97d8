/*
 * Loads the shipped economy.json and checks it against the picture set, then spoils a small valid
 * text with one replacement per row and checks how the error begins. Rows cover wrong types,
 * ranges, duplicates, missing keys, broken JSON and lists that are too long. A refused text must
 * leave the result holding its defaults.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/data/EconomyData.h"

namespace game {
namespace {

// "v, v, ..., v": `count` copies.
std::string repeated(const std::string& v, size_t count) {
  std::string out;
  // Leaves room for a separator with each copy, so the list of a million entries is built without
  // regrowing.
  out.reserve(count * (v.size() + 1));
  // The comma goes before each copy but the first: three copies of "0" give "0,0,0", and a count
  // of zero gives an empty string.
  for (size_t i = 0; i < count; ++i) out.append(i ? "," : "").append(v);
  return out;
}

TEST(EconomyData, TheShippedFileLoads) {
  Loaded<EconomyData> r = loadEconomyData(std::string(CHESTFALL_SOURCE_DATA_DIR) + "/economy.json");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.data.packLabels, 4);
  EXPECT_EQ(r.data.coinPacks, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(r.data.weaponChoiceIds.size(), 13u);
  // Every picture it names is in the picture set.
  std::ifstream in(std::string(CHESTFALL_SOURCE_DATA_DIR) + "/pictures.json");
  // With exceptions turned off, a broken file yields a discarded value, which is not an object and
  // so fails the next check.
  nlohmann::json pictures = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(pictures.is_object());
  const EconomyData::Pictures& p = r.data.pictures;
  for (const std::string& key : {p.coin, p.gem, p.close, p.selected, p.shop, p.upgrades, p.weapons})
    EXPECT_TRUE(pictures.contains(key)) << key;
}

TEST(EconomyData, BadInputNamesTheFileThePathAndTheFault) {
  const std::string good = R"({"currencyShop": {"packLabels": 4, "coinPacks": [1, 2], "gemPacks": [100],
      "prices": [0]}, "weaponChoice": {"ids": [0, 1]}, "pictures": {"coin": "c", "gem": "g",
      "close": "x", "selected": "s", "shop": "s", "upgrades": "u", "weapons": "w"}})";
  ASSERT_TRUE(parseEconomyData(good, "e.json").ok()) << parseEconomyData(good, "e.json").error;
  struct Row {
    // The replacement is raw text, so it can break the JSON itself as well as a value. Turning
    // "[100]" into "[100, -5]" leaves entry 0 valid and puts the fault at entry 1, hence the path
    // /currencyShop/gemPacks/1.
    std::string from, to, error;
  } rows[] = {
      {"\"packLabels\": 4", "\"packLabels\": \"4\"", "e.json: /currencyShop/packLabels: expected a whole number"},
      {"[100]", "[100, -5]", "e.json: /currencyShop/gemPacks/1: -5 is outside 1 to 2147483647"},
      {"[100]", "[3000000000]", "e.json: /currencyShop/gemPacks/0: 3000000000 is outside"},
      {"[0, 1]", "[0, 13]", "e.json: /weaponChoice/ids/1: 13 is outside 0 to 12"},
      {"[0, 1]", "[1, 1]", "e.json: /weaponChoice/ids/1: 1 appears twice"},
      {"[0, 1]", "[]", "e.json: /weaponChoice/ids: needs at least one entry"},
      {"\"coin\": \"c\",", "", "e.json: /pictures: missing \"coin\""},
      {"\"weapons\": \"w\"", "\"weapons\": 3", "e.json: /pictures/weapons: expected a picture name"},
      {"{\"currencyShop\"", "[{\"currencyShop\"", "e.json: not valid JSON: parse error at line 3, column"},
      // Lists longer than the shop can show are refused before their entries are read.
      {"\"prices\": [0]", "\"prices\": [" + repeated("0", 1000000) + "]",
       "e.json: /currencyShop/prices: 1000000 entries, at most 16"},
      {"[100]", "[" + repeated("100", 17) + "]", "e.json: /currencyShop/gemPacks: 17 entries, at most 16"},
      {"[1, 2]", "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]",
       "e.json: /currencyShop/coinPacks: 17 entries, at most 16"},
      {"[0, 1]", "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0]", "e.json: /weaponChoice/ids: 14 entries, at most 13"},
  };
  for (const Row& r : rows) {
    std::string text = good;
    size_t at = text.find(r.from);
    // If the fragment is not in the valid text, the row would test nothing, so the test stops.
    ASSERT_NE(at, std::string::npos) << r.from;
    text.replace(at, r.from.size(), r.to);
    Loaded<EconomyData> res = parseEconomyData(text, "e.json");
    EXPECT_EQ(res.error.substr(0, r.error.size()), r.error) << r.to;
    // The valid text lists two weapon ids and no row supplies 13, so this count can come only from
    // the defaults.
    EXPECT_EQ(res.data.weaponChoiceIds.size(), 13u) << "a failed load keeps the defaults";
  }
  EXPECT_EQ(loadEconomyData("/nonexistent/economy.json").error, "/nonexistent/economy.json: no such file");
}

}  // namespace
}  // namespace game
