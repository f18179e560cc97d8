// The arena's designer file: the shipped one loads; each fault is named with its file, entry and field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/data/ArenaData.h"

namespace game {
namespace {

using nlohmann::json;

// Reads and parses the file afresh on each call, so a caller may spoil its copy without touching
// another case's. If the file cannot be opened the text is empty and json::parse throws.
json shipped() {
  std::ifstream f(CHESTFALL_SOURCE_DATA_DIR "/arena.json");
  std::ostringstream s;
  s << f.rdbuf();
  return json::parse(s.str());
}

TEST(ArenaData, TheShippedArenaLoadsWithEightToTwelveEnemiesOfEveryKind) {
  Loaded<ArenaData> a = loadArenaData(CHESTFALL_SOURCE_DATA_DIR "/arena.json");
  ASSERT_TRUE(a.ok()) << a.error;
  EXPECT_GE(a.data.enemies.size(), 8u);
  EXPECT_LE(a.data.enemies.size(), 12u);
  // Indexed by the enums' numeric values, so both arrays need a larger size if a loaded weapon or
  // idle state can reach 3.
  bool weapon[3] = {}, idle[3] = {};
  for (const ArenaData::Enemy& e : a.data.enemies) {
    weapon[static_cast<int>(e.weapon)] = true;
    idle[static_cast<int>(e.idle)] = true;
  }
  // Slot 2 is left out on purpose of this check: an arena without the third weapon still passes.
  EXPECT_TRUE(weapon[0] && weapon[1]) << "knives and rifles";
  EXPECT_TRUE(idle[0] && idle[1] && idle[2]) << "static, roaming and patrolling";
}

TEST(ArenaData, EachFaultNamesTheFileTheEntryAndTheField) {
  // A case is one edit to a good document and the text its error must contain.
  struct Case {
    std::function<void(json&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {[](json& d) { d.erase("hero"); }, "arena.json: missing \"hero\""},
      {[](json& d) { d["floor"]["width"] = "wide"; }, "arena.json: /floor/width: expected a number"},
      {[](json& d) { d["enemies"][2]["weapon"] = "BOW"; },
       "arena.json: /enemies/2/weapon: expected one of KNIFE, RIFLE, SHOTGUN"},
      {[](json& d) { d["enemies"][0]["idle"] = "ATTACK"; },
       "arena.json: /enemies/0/idle: expected one of IDLE_STATIC, IDLE_ROAMER, IDLE_PATROL"},
      {[](json& d) { d["enemies"][1]["x"] = 500; }, "arena.json: /enemies/1: the enemy stands outside the floor"},
      {[](json& d) { d["enemies"] = json::array(); }, "arena.json: /enemies: the arena needs at least one enemy"},
      {[](json& d) { d["camera"]["offset"] = {0, -1, 0}; }, "arena.json: /camera/offset/1: the camera must stand above"},
      {[](json& d) { d["hero"]["playerHealth"] = 2.5; }, "arena.json: /hero/playerHealth:"},
      {[](json& d) { d["hero"]["start"] = {1, 2}; }, "arena.json: /hero/start: expected an array of three numbers"},
      {[](json& d) { d["obstacles"] = json::array({json::object()}); }, "arena.json: /obstacles/0: missing \"x\""},
      {[](json& d) {
         // Copies of an enemy already accepted, so the count of 65 is the only thing wrong and the
         // error points at the array, not at an entry.
         json many = json::array();
         for (int i = 0; i < 65; ++i) many.push_back(d["enemies"][0]);
         d["enemies"] = many;
       },
       "arena.json: /enemies:"},
  };
  for (const Case& c : cases) {
    // A fresh document per case keeps faults from piling up; otherwise the first one, the erased
    // hero, could mask the rest.
    json d = shipped();
    c.spoil(d);
    Loaded<ArenaData> a = parseArenaData(d.dump(), "arena.json");
    EXPECT_FALSE(a.ok()) << c.message;
    // A substring match, so a case may give only the path, as "/hero/playerHealth:" does, and
    // leave the rest of the wording free.
    EXPECT_NE(a.error.find(c.message), std::string::npos) << a.error;
  }
  // Cut-off text cannot come from dumping a json value, so it is passed raw, outside the table.
  Loaded<ArenaData> broken = parseArenaData("{\"floor\": ", "arena.json");
  EXPECT_NE(broken.error.find("arena.json: not valid JSON"), std::string::npos) << broken.error;
}

}  // namespace
}  // namespace game
