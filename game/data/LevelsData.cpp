/*
 * Reads the wave records of the level data and refuses the document unless its parts agree with
 * each other and with the run's templates. Text or a file is parsed, then read() walks the records
 * and wave() fills one Wave at a time. Within a wave the road pieces come first, because the
 * checkpoints they carry fix how many checkpoint records must follow, and those in turn set how
 * many chests are needed. The first fault ends the walk, and the partly filled data is dropped.
 */
#include "game/data/LevelsData.h"

#include "game/data/RunReader.h"
#include "game/run/ChestSpawn.h"
#include "game/run/RunTemplates.h"

namespace game {

namespace {

using nlohmann::json;

// Ties a JSON key to the Wave member it fills and its inclusive range. The pointer to member lets
// one loop in wave() read the whole table, so a further number of this kind needs only a row here.
struct IntField {
  const char* key;
  int32_t Wave::*field;
  int32_t lo, hi;
};

// The designer's ranges for health and damage.
constexpr IntField kIntFields[] = {
    {"HealthZombiSmall", &Wave::HealthZombiSmall, 10, 100},
    {"HealthZombiMedium", &Wave::HealthZombiMedium, 10, 100},
    {"HealthZombiBig", &Wave::HealthZombiBig, 10, 200},
    {"HealthZombiBoss", &Wave::HealthZombiBoss, 10, 1000},
    {"damagePistol", &Wave::damagePistol, 5, 50},
    {"damageRevolverSnub", &Wave::damageRevolverSnub, 5, 50},
    {"damageRevolver", &Wave::damageRevolver, 5, 50},
    {"damageShotgunSawed", &Wave::damageShotgunSawed, 5, 50},
    {"damageSubMGun", &Wave::damageSubMGun, 5, 50},
    {"damageRifleAssault01", &Wave::damageRifleAssault01, 5, 50},
    {"damageShotgun", &Wave::damageShotgun, 5, 50},
    {"damageRifleAssault02", &Wave::damageRifleAssault02, 5, 50},
    {"damageRifleAssault03", &Wave::damageRifleAssault03, 5, 50},
    {"damageRifleAssault04", &Wave::damageRifleAssault04, 5, 50},
    {"damageSniperMil", &Wave::damageSniperMil, 5, 50},
    {"damageSniperLite", &Wave::damageSniperLite, 5, 50},
    {"damageMachineGun", &Wave::damageMachineGun, 5, 50},
};

// "сhestPref" with the Cyrillic es: its UTF-8 bytes are D1 81.
constexpr const char* kChestPref = "\xD1\x81hestPref";

// Adds the level checks to the shared JSON readers. It holds `run` by reference, so the RunData
// must outlive it. Unlike integers(), its own readers append straight into `out`, so they expect
// an empty target that the caller throws away on failure.
struct Reader : RunReader {
  const RunData& run;

  bool tile(const std::string& path, const std::string& name, bool road) {
    // A negative count marks a name that is no track piece. The start and finish pieces are
    // refused inside the road with the same message, but are not refused when `road` is false.
    int carries = run_templates::checkpointsOf(name);
    bool end = name == run_templates::kStart || name == run_templates::kStartZombiLevel || name == run_templates::kFinish;
    if (carries < 0 || (road && end)) return fail(path, "unknown track piece \"" + name + "\"");
    return true;
  }
  bool known(const std::string& path, const std::string& name, bool zombie) {
    // Zombie names are looked up in the loaded run data, while chest names come from the fixed
    // list of chest kinds.
    if (zombie ? run.zombie(name) != nullptr : isChest(name)) return true;
    return fail(path, std::string("unknown ") + (zombie ? "zombie" : "chest") + " template \"" + name + "\"");
  }
  static bool isChest(const std::string& name) {
    // The accepted names are built from kKinds, so a kind added there is accepted here without a
    // change.
    for (std::string_view kind : ChestSpawn::kKinds)
      if (name == run_templates::chest(kind)) return true;
    return false;
  }

  // A list of records each holding one array of template names.
  template <class Rec>
  bool lists(const json& w, const std::string& where, const char* key, const char* inner, bool zombie,
             std::vector<Rec>& out, std::vector<std::string> Rec::*names) {
    // Serves both the zombie and the chest lists; `names` picks the array inside the record and
    // `zombie` the table to check against. A bad name is reported by its full path, such as
    // /Waves/2/Checkpoints/0/zombiPref/1.
    const json* a = array(w, where, key);
    if (!a) return false;
    for (size_t i = 0; i < a->size(); ++i) {
      std::string at = where + "/" + key + "/" + std::to_string(i);
      Rec rec;
      if (!texts((*a)[i], at, inner, rec.*names)) return false;
      for (size_t k = 0; k < (rec.*names).size(); ++k)
        if (!known(at + "/" + inner + "/" + std::to_string(k), (rec.*names)[k], zombie)) return false;
      out.push_back(std::move(rec));
    }
    return true;
  }

  bool wave(const json& w, const std::string& where, Wave& out) {
    if (!text(w, where, "startTile", out.startTile) || !tile(where + "/startTile", out.startTile, false)) return false;
    if (!texts(w, where, "roadTile", out.roadTile)) return false;
    // Sums the checkpoints of the road pieces: pieces carrying 0, 1 and 2 call for exactly 3
    // entries in Checkpoints. The sum cannot go negative, since tile() has already refused
    // negative counts.
    int carried = 0;
    for (size_t i = 0; i < out.roadTile.size(); ++i) {
      if (!tile(where + "/roadTile/" + std::to_string(i), out.roadTile[i], true)) return false;
      carried += run_templates::checkpointsOf(out.roadTile[i]);
    }
    if (!text(w, where, "startFinish", out.startFinish)) return false;
    if (out.startFinish != run_templates::kFinish)
      return fail(where + "/startFinish", "unknown finish piece \"" + out.startFinish + "\"");
    if (!lists(w, where, "Checkpoints", "zombiPref", true, out.Checkpoints, &ZombiPrefab::zombiPref)) return false;
    if (out.Checkpoints.size() != static_cast<size_t>(carried))
      return fail(where + "/Checkpoints", std::to_string(out.Checkpoints.size()) + " checkpoints, but the road tiles carry " +
                                              std::to_string(carried));
    if (!lists(w, where, "CountChestsCheckpoints", kChestPref, false, out.CountChestsCheckpoints, &ChestsPrefab::сhestPref))
      return false;
    for (size_t i = 0; i < out.Checkpoints.size(); ++i) {
      size_t zombies = out.Checkpoints[i].zombiPref.size();
      // Chest records pair with checkpoints by index, and an absent record counts as 0 chests. A
      // checkpoint without zombies therefore needs no record, while 3 zombies with 2 chests are
      // refused. Surplus chests are allowed.
      size_t chests = i < out.CountChestsCheckpoints.size() ? out.CountChestsCheckpoints[i].сhestPref.size() : 0;
      if (chests < zombies)
        return fail(where + "/CountChestsCheckpoints/" + std::to_string(i),
                    std::to_string(chests) + " chests for " + std::to_string(zombies) + " zombies");
    }
    for (const IntField& f : kIntFields)
      if (!integer(w, where, f.key, f.lo, f.hi, out.*f.field)) return false;
    const json* max = array(w, where, "maxCauntPatron");
    if (!max) return false;
    // The position in the list is the weapon, so the length must match exactly. The 13 in the
    // message is plain text and has to follow kWeapons by hand.
    if (max->size() != LevelDataShooter::kWeapons)
      return fail(where + "/maxCauntPatron", "expected 13 entries (weapons 0 to 12), found " + std::to_string(max->size()));
    for (size_t i = 0; i < max->size(); ++i) {
      std::string at = where + "/maxCauntPatron/" + std::to_string(i);
      int32_t full = 0;
      if (!integer((*max)[i], at, 1, 100000, full)) return false;
      out.maxCauntPatron.push_back(full);
    }
    return true;
  }

  bool read(const json& doc, LevelDataShooter& out) {
    if (!doc.is_object()) return fail("", "expected an object");
    const json* waves = array(doc, "", "Waves");
    if (!waves) return false;
    // This is a lower limit only; further records are read and checked in the same way.
    if (waves->size() < LevelDataShooter::kLeastWaves)
      return fail("/Waves", std::to_string(waves->size()) + " records, the run needs at least 15 (levels 0 to 14)");
    for (size_t i = 0; i < waves->size(); ++i) {
      // A fresh Wave per record, because wave() appends to its lists.
      Wave w;
      if (!wave((*waves)[i], "/Waves/" + std::to_string(i), w)) return false;
      out.Waves.push_back(std::move(w));
    }
    return true;
  }
};

Loaded<LevelDataShooter> readLevels(const Loaded<json>& file, const std::string& source, const RunData& run) {
  if (!file.ok()) return Loaded<LevelDataShooter>::failed(file.error);
  Reader r{{{source, {}}}, run};
  LevelDataShooter data;
  try {
    if (r.read(file.data, data)) return Loaded<LevelDataShooter>::of(std::move(data));
  } catch (const std::exception& e) {  // every value is checked before use; this is the last guard
    // If a fault was already recorded, fail() keeps that one and this text is dropped.
    r.fail("", std::string("cannot be read: ") + e.what());
  }
  return Loaded<LevelDataShooter>::failed(r.error);
}

}  // namespace

Loaded<LevelDataShooter> parseLevelsData(std::string_view text, const std::string& source, const RunData& run) {
  return readLevels(parseJson(text, source), source, run);
}

Loaded<LevelDataShooter> loadLevelsData(const std::filesystem::path& file, const RunData& run) {
  return readLevels(readJsonFile(file), file.string(), run);
}

}  // namespace game
