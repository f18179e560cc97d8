// The level-data asset and the run's tuning: the shipped files, and the faults the loader refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/data/LevelsData.h"
#include "game/data/PlayingFieldData.h"
#include "game/data/RunData.h"
#include "support/TempDir.h"

namespace game {
namespace {

using nlohmann::json;

const std::filesystem::path kData = CHESTFALL_SOURCE_DATA_DIR;

// Binary mode keeps the bytes as stored, with no translation of line ends. A file that cannot be
// opened gives an empty string, which json::parse rejects by throwing.
std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Loaded on the first call and kept until the program ends, so the returned reference stays valid
// and the fault cases share one copy.
const RunData& tuning() {
  static const RunData run = loadRunData(kData / "run.json").data;
  return run;
}

// Adds up the zombie lists of the wave's checkpoints; a wave without checkpoints counts as 0.
size_t zombiesOf(const Wave& w) {
  size_t n = 0;
  for (const ZombiPrefab& cp : w.Checkpoints) n += cp.zombiPref.size();
  return n;
}

TEST(LevelsData, TheShippedLevelsStartWithTheTutorialAndRiseInDifficulty) {
  // The tuning is loaded first because loadLevelsData takes it as an argument.
  Loaded<RunData> run = loadRunData(kData / "run.json");
  ASSERT_TRUE(run.ok()) << run.error;
  Loaded<LevelDataShooter> levels = loadLevelsData(kData / "levels.json", run.data);
  ASSERT_TRUE(levels.ok()) << levels.error;
  const std::vector<Wave>& w = levels.data.Waves;
  ASSERT_EQ(w.size(), 15u);
  ASSERT_GE(w[0].Checkpoints.size(), 3u);
  // Wave 0 is the tutorial, so its zombies must all come from templates marked for it. The pointer
  // from zombie(z) is used without a null check because a level file naming an unknown template
  // would have failed to load above.
  for (const ZombiPrefab& cp : w[0].Checkpoints)
    for (const std::string& z : cp.zombiPref) EXPECT_TRUE(run.data.zombie(z)->tutorial) << z;
  bool marker = false, waves = false;
  // Stays at -1 until a boss is met, so levels without a boss also fail the check against 8 below.
  int firstBoss = -1;
  for (size_t i = 1; i < w.size(); ++i) {
    SCOPED_TRACE(i);
    // Wave 1 has only the tutorial before it, so comparisons start with wave 2. Equal values pass:
    // difficulty may stand still but not fall.
    if (i > 1) {
      EXPECT_GE(w[i].Checkpoints.size(), w[i - 1].Checkpoints.size());
      EXPECT_GE(zombiesOf(w[i]), zombiesOf(w[i - 1]));
      EXPECT_GE(w[i].HealthZombiSmall, w[i - 1].HealthZombiSmall);
    }
    // Both flags gather with |=, so a single matching wave after the tutorial is enough.
    marker |= w[i].startTile == "Tile.StartZombiLevel";
    for (const std::string& t : w[i].roadTile) waves |= t == "Tile.RoadCheckpointWaves";
    // Type 3 is the boss. The test on firstBoss keeps the earliest wave that has one, and later
    // bosses do not overwrite it.
    for (const ZombiPrefab& cp : w[i].Checkpoints)
      for (const std::string& z : cp.zombiPref)
        if (run.data.zombie(z)->zombiType == 3 && firstBoss < 0) firstBoss = static_cast<int>(i);
  }
  // The step checks accept equal counts, so this one makes sure the number of zombies really grows
  // between the ends.
  EXPECT_GT(zombiesOf(w[14]), zombiesOf(w[1]));
  EXPECT_TRUE(marker) << "a zombie level";
  EXPECT_TRUE(waves) << "a wave spawner";
  EXPECT_GE(firstBoss, 8) << "bosses come late";
  // Tuning lives in data: a pistol fires slower than the machine gun.
  EXPECT_GT(run.data.guns[0].fireRate, run.data.guns[12].fireRate);
}

TEST(LevelsData, TheChestListKeyBeginsWithTheCyrillicEs) {
  const std::string text = readText(kData / "levels.json");
  // The search leaves out the first letter, so the key is found whichever alphabet that letter
  // belongs to.
  size_t at = text.find("hestPref\"");
  ASSERT_NE(at, std::string::npos);
  // The two bytes before the match are read next; with a smaller index the unsigned subtraction
  // would wrap.
  ASSERT_GE(at, 2u);
  // The Cyrillic es is U+0441, the bytes D1 81 in UTF-8, and looks just like a Latin c. The cast
  // matters where char is signed: 0xD1 would otherwise compare as -47.
  EXPECT_EQ(static_cast<unsigned char>(text[at - 2]), 0xD1);
  EXPECT_EQ(static_cast<unsigned char>(text[at - 1]), 0x81);
  EXPECT_EQ(text.find("\"chestPref\""), std::string::npos) << "no Latin spelling anywhere";
}

TEST(LevelsData, FaultsNameTheFileTheRecordAndTheField) {
  const json shipped = json::parse(readText(kData / "levels.json"));
  // The escape \x81 ends at the h, which is not a hex digit, so the literal needs no split.
  const std::string es = "\xD1\x81hestPref";
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    std::string error;
  };
  // Each case makes one edit to a copy of the shipped levels. Erasing index 12 of maxCauntPatron
  // leaves 12 of its 13 entries, which the message must report. Where an expected text stops after
  // the path and colon, only the place of the fault is fixed and its wording is left open.
  const Case cases[] = {
      {"fourteen records", [](json& d) { d["Waves"].erase(14); }, "levels.json: /Waves: 14 records"},
      {"an unknown zombie", [](json& d) { d["Waves"][2]["Checkpoints"][0]["zombiPref"][0] = "Zombie.Tiny"; },
       "levels.json: /Waves/2/Checkpoints/0/zombiPref/0: unknown zombie template \"Zombie.Tiny\""},
      {"an unknown chest", [es](json& d) { d["Waves"][1]["CountChestsCheckpoints"][1][es][0] = "Chest.Gold"; },
       "levels.json: /Waves/1/CountChestsCheckpoints/1/" + es + "/0: unknown chest template \"Chest.Gold\""},
      {"an unknown tile", [](json& d) { d["Waves"][6]["roadTile"][0] = "Tile.Bridge"; },
       "levels.json: /Waves/6/roadTile/0: unknown track piece \"Tile.Bridge\""},
      {"twelve full loads", [](json& d) { d["Waves"][3]["maxCauntPatron"].erase(12); },
       "levels.json: /Waves/3/maxCauntPatron: expected 13 entries (weapons 0 to 12), found 12"},
      {"a checkpoint no tile carries", [](json& d) { d["Waves"][4]["Checkpoints"].push_back({{"zombiPref", json::array()}}); },
       "levels.json: /Waves/4/Checkpoints: "},
      {"fewer chests than zombies", [es](json& d) { d["Waves"][5]["CountChestsCheckpoints"][0][es].erase(0); },
       "levels.json: /Waves/5/CountChestsCheckpoints/0: "},
      {"a missing chest list", [](json& d) { d["Waves"][5]["CountChestsCheckpoints"].erase(0); },
       "levels.json: /Waves/5/CountChestsCheckpoints/"},
      {"the Latin spelling", [es](json& d) {
         // The list is copied to the Latin key before the Cyrillic one is erased, so the data is
         // still there and only the spelling is wrong.
         json& c = d["Waves"][7]["CountChestsCheckpoints"][0];
         c["chestPref"] = c[es];
         c.erase(es);
       },
       "levels.json: /Waves/7/CountChestsCheckpoints/0: missing \"" + es + "\""},
      {"a damage out of range", [](json& d) { d["Waves"][8]["damageSniperMil"] = 51; },
       "levels.json: /Waves/8/damageSniperMil: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = shipped;
    c.spoil(doc);
    // The parser takes text, so the edited document is written out again; dump() keeps UTF-8 as it
    // is, and the Cyrillic key survives.
    Loaded<LevelDataShooter> r = parseLevelsData(doc.dump(), "levels.json", tuning());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
  }
}

TEST(LevelsData, ABadLevelsFileStopsTheStartWithItsName) {
  testing_support::TempDir dir("levels");
  // Copies the regular files of the data directory, so the shortened levels.json is the only one
  // that differs from the shipped set and its fault is the one to surface.
  for (const auto& entry : std::filesystem::directory_iterator(kData))
    if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  json doc = json::parse(readText(kData / "levels.json"));
  doc["Waves"].erase(3);
  // Replaces the copy, not the shipped file. The temporary stream closes at the end of the
  // statement, before the load reads the file.
  std::ofstream(dir.path() / "levels.json") << doc.dump();
  Loaded<PlayingFieldData> field = loadPlayingFieldData(dir.path());
  EXPECT_FALSE(field.ok());
  EXPECT_NE(field.error.find((dir.path() / "levels.json").string() + ": /Waves: 14 records"), std::string::npos) << field.error;
}

TEST(RunData, FaultsNameTheFileAndTheField) {
  const json shipped = json::parse(readText(kData / "run.json"));
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    std::string error;
  };
  // The repeated zombie is a copy of entry 0 added at the end. Its index depends on how many
  // zombies the file lists, so the expected path stops at "/zombies/".
  const Case cases[] = {
      {"twelve guns", [](json& d) { d["guns"].erase(0); }, "run.json: /guns: expected one gun for each of the 13 weapons"},
      {"a zombie named twice", [](json& d) { d["zombies"].push_back(d["zombies"][0]); }, "run.json: /zombies/"},
      {"a zombie type past the boss", [](json& d) { d["zombies"][1]["zombiType"] = 4; }, "run.json: /zombies/1/zombiType: "},
      {"a fire rate of nothing", [](json& d) { d["guns"][3]["fireRate"] = 0; }, "run.json: /guns/3/fireRate: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = shipped;
    c.spoil(doc);
    Loaded<RunData> r = parseRunData(doc.dump(), "run.json");
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
  }
}

}  // namespace
}  // namespace game
