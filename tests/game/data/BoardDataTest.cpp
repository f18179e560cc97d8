/*
 * Feeds small JSON texts to parseBoardData and checks how each error message begins, then asks
 * loadBoardData for a path that does not exist. A lambda builds the documents from a slot list and
 * an optional tweak, so a faulty case differs from the loadable one in a single respect. Expected
 * messages run from the file name through the path inside the JSON to the fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/BoardData.h"

using namespace game;

namespace {

TEST(BoardData, FaultsNameTheFileThePathAndTheFault) {
  // The slots text is pasted in as raw JSON, so a case can pass an empty array or an incomplete
  // entry. The tweak "gap" turns medicinePrefab3 from 20 into 17 and "fast" turns
  // timeToSpawnNewChest from 15 into 0.4.
  auto doc = [](const std::string& slots, const std::string& tweak = "") {
    return R"({"slots": )" + slots + R"(, "templates": {"weaponPrefab": 0, "weaponPrefab2": 2, "weaponPrefab3": 4,
      "patronPrefab": 14, "patronPrefab2": 15, "patronPrefab3": 16, "medicinePrefab": 18, "medicinePrefab2": 19,
      "medicinePrefab3": )" + (tweak == "gap" ? std::string("17") : std::string("20")) + R"(, "armorPrefab": 22,
      "armorPrefab2": 23, "armorPrefab3": 24},
      "piece": {"timeToProduceCoins": 6, "unpackedStartScale": 0.4, "chestOpenEffectSeconds": 1, "chestOpenEffectBurst": 5},
      "spawner": {"timeToSpawnNewChest": )" + (tweak == "fast" ? std::string("0.4") : std::string("15")) + "}}";
  };
  const std::string one = R"([{"name": "A", "levelToUnlock": 1}])";
  // Distinct names S0 to S20 make 21 slots, so the count is the only fault and no name repeats.
  std::string many = "[";
  for (int i = 0; i < 21; ++i) many += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) + R"(", "levelToUnlock": 1})";
  many += "]";
  struct Case {
    std::string text, error;
  } cases[] = {
      {doc(one), ""},
      {doc(R"([{"name": "A", "levelToUnlock": 1}, {"name": "A", "levelToUnlock": 2}])"),
       "b.json: /slots/1/name: \"A\" names two slots"},
      {doc(R"([{"name": "COINS", "levelToUnlock": 1}])"), "b.json: /slots/0/name: \"COINS\" is a key the game already keeps"},
      {doc(R"([{"name": "WEAPON_LEVEL3", "levelToUnlock": 1}])"), "b.json: /slots/0/name: \"WEAPON_LEVEL3\" could be"},
      {doc(R"([{"name": "a/b", "levelToUnlock": 1}])"), "b.json: /slots/0/name: \"a/b\" holds \"/\""},
      {doc(R"([{"name": "A", "levelToUnlock": 0}])"), "b.json: /slots/0/levelToUnlock: 0 is outside 1 to"},
      {doc(R"([{"name": "A"}])"), "b.json: /slots/0: missing \"levelToUnlock\""},
      {doc("[]"), "b.json: /slots: expected a non-empty array"},
      {doc(many), "b.json: /slots: 21 slots, the board holds 20"},
      {doc(one, "gap"), "b.json: /templates/medicinePrefab3: 17 lies between the bands"},
      {doc(one, "fast"), "b.json: /spawner/timeToSpawnNewChest: 0.4 is outside 1"},
      {"{", "b.json: not valid JSON: parse error at line 1, column 2"},
  };
  for (const Case& c : cases) {
    Loaded<BoardData> r = parseBoardData(c.text, "b.json");
    // An empty expected error marks the case that must load.
    if (c.error.empty()) {
      EXPECT_TRUE(r.ok()) << r.error;
      continue;
    }
    // With start position 0, rfind can match only at index 0, so the expected text may be just the
    // beginning of the message.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got: " << r.error << "\nwanted: " << c.error;
    EXPECT_TRUE(r.data.slots.empty()) << "nothing half-read is kept";
  }
  EXPECT_EQ(loadBoardData("/nonexistent/board.json").error, "/nonexistent/board.json: no such file");
}

}  // namespace
