// The game's own models, clips and effects: all of them load, and the ones the run, the arena and
// the board name are there with the states their controllers start.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ModelLibrary.h"
#include "tests/support/BusyRun.h"

using namespace engine;

// Loads the library straight from the source data directory. Each load error becomes a failure of
// its own and the test goes on, so one bad file still leaves the name checks below to run on
// whatever did load.
TEST(GameModels, EveryFileLoadsAndTheNamedPiecesAreThere) {
  ModelLibraryResult r = loadModelLibrary(std::string(CHESTFALL_SOURCE_DATA_DIR));
  for (const std::string& e : r.errors) ADD_FAILURE() << e;
  const ModelLibrary& lib = r.library;

  struct Character {
    const char* model;
    std::vector<const char*> states;
  };
  const std::vector<const char*> arena = {"Idle", "Walk", "Aim", "Strike", "Fall"};
  const Character characters[] = {
      {"hero", {"Idle", "Run", "Death", "Dancing", "Shooting", "Gunplay", "Shotgun"}},
      {"zombie_small", {"Zombie_Walk", "Death_01"}},
      {"zombie_medium", {"Zombie_Walk", "Death_01"}},
      {"zombie_big", {"Zombie_Walk", "Death_01"}},
      {"zombie_boss", {"Zombie_Walk", "Death_01"}},
      {"arena_hero", arena},
      {"arena_enemy", arena},
  };
  for (const Character& c : characters) {
    auto m = lib.model(c.model);
    // Stops the test here because the next lines dereference the model; a missing clip below is
    // only recorded, so one run lists all of a character's gaps.
    ASSERT_TRUE(m) << c.model;
    EXPECT_GT(m->shadowRadius, 0) << c.model;
    for (const char* s : c.states) EXPECT_TRUE(m->findClip(s)) << c.model << " has no clip " << s;
    // findPart gives an index, so 0 is a valid part and a negative number means there is none.
    EXPECT_GE(m->findPart("gunR"), 0) << c.model << " cannot hold a gun";
  }
  // Played once, a death holds its last pose; walking loops.
  EXPECT_FALSE(lib.model("hero")->findClip("Death")->loop);
  EXPECT_FALSE(lib.model("zombie_medium")->findClip("Death_01")->loop);
  EXPECT_TRUE(lib.model("zombie_medium")->findClip("Zombie_Walk")->loop);

  // Four zombie sizes, told apart at a glance: each clearly taller than the last.
  float last = 0;
  // The order of the names matters, since each radius is measured against the one before. Starting
  // from 0, the first only has to be positive; after a radius of 1.0 the next must exceed 1.08,
  // and after 1.10 the one after that must exceed 1.188.
  for (const char* z : {"zombie_small", "zombie_medium", "zombie_big", "zombie_boss"}) {
    float r0 = lib.model(z)->boundsRadius;
    EXPECT_GT(r0, last * 1.08f) << z;
    last = r0;
  }

  const char* named[] = {"weapon_pistol", "weapon_revolver_snub", "weapon_revolver", "weapon_shotgun_sawed",
                         "weapon_submachine_gun", "weapon_rifle_assault_1", "weapon_shotgun",
                         "weapon_rifle_assault_2", "weapon_rifle_assault_3", "weapon_rifle_assault_4",
                         "weapon_sniper_mil", "weapon_sniper_lite", "weapon_machine_gun", "bullet",
                         "road_city", "road_works", "road_wreck", "track_start", "track_finish", "checkpoint_gate",
                         "arena_floor", "arena_wall", "arena_pillar", "arena_crate", "arena_barrel",
                         "arena_sandbags", "aim_marker", "projectile"};
  for (const char* n : named) EXPECT_TRUE(lib.model(n)) << n;
  for (const char* gun : named) {
    // The prefix test picks the guns out of the mixed list. The second condition skips a gun that
    // did not load: the loop above has already reported it, and dereferencing it here would crash.
    if (std::string(gun).rfind("weapon_", 0) == 0 && lib.model(gun)) {
      EXPECT_GE(lib.model(gun)->findPart("muzzle"), 0) << gun << " has no muzzle to shoot from";
    }
  }
  for (const char* kind : {"weapon", "ammo", "medicine", "armour"})
    for (int g = 1; g <= 3; ++g) EXPECT_TRUE(lib.model("chest_" + std::string(kind) + "_" + std::to_string(g))) << kind << g;
  for (const char* fx : {"muzzle_flash", "bullet_hit", "zombie_death", "chest_burst", "confetti", "plus_effect",
                         "merge_sparkle", "arena_hit", "arena_down"})
    EXPECT_TRUE(lib.effect(fx)) << fx;
  // The loop above only records a missing effect, so this one is asserted again before its space
  // is read.
  ASSERT_TRUE(lib.effect("merge_sparkle"));
  EXPECT_EQ(lib.effect("merge_sparkle")->space, EffectDef::Space::Screen);
}
