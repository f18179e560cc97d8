/*
 * Turns the run's JSON into a RunData whose numbers have passed range checks. Both entry points
 * hand a parsed document to readRunData, which lets read walk the sections in a fixed order and
 * stop at the first fault. A false result says only that something failed; the path and message
 * are in r.error, which the helpers share through the reader. A half-filled RunData never leaves,
 * because a failure returns the error alone.
 */
#include "game/data/RunData.h"

#include "game/data/RunReader.h"

namespace game {

namespace {

using nlohmann::json;

constexpr size_t kWeapons = 13;

bool readGuns(RunReader& r, const json& doc, RunData& out) {
  const json* guns = r.array(doc, "", "guns");
  if (!guns) return false;
  // A gun's place in the array is its weapon id, so a missing entry would shift every later weapon
  // onto the wrong gun.
  if (guns->size() != kWeapons)
    return r.fail("/guns", "expected one gun for each of the 13 weapons, found " + std::to_string(guns->size()));
  for (size_t i = 0; i < guns->size(); ++i) {
    // The index goes into the JSON path, so a bad fireRate in the fourth gun is reported under
    // /guns/3.
    std::string where = "/guns/" + std::to_string(i);
    GunDef g;
    if (!r.number((*guns)[i], where, "fireRate", 0.02, 10, g.fireRate)) return false;
    if (!r.number((*guns)[i], where, "speedBullet", 1, 500, g.speedBullet)) return false;
    if (!r.number((*guns)[i], where, "destroyBullet", 0.05, 10, g.destroyBullet)) return false;
    out.guns.push_back(g);
  }
  return true;
}

bool readZombies(RunReader& r, const json& doc, RunData& out) {
  const json* zombies = r.array(doc, "", "zombies");
  if (!zombies) return false;
  if (zombies->empty()) return r.fail("/zombies", "expected at least one zombie template");
  for (size_t i = 0; i < zombies->size(); ++i) {
    std::string where = "/zombies/" + std::to_string(i);
    const json& z = (*zombies)[i];
    ZombieDef d;
    if (!r.text(z, where, "name", d.name)) return false;
    // Looks only at templates already pushed, so d must be added after this check or it would find
    // itself. Unique names let RunData::zombie return the first match.
    if (out.zombie(d.name)) return r.fail(where + "/name", "\"" + d.name + "\" names two zombie templates");
    if (!r.integer(z, where, "zombiType", 0, 3, d.zombiType)) return false;
    if (!r.number(z, where, "speedZombi", 0.1, 20, d.speedZombi)) return false;
    if (!r.number(z, where, "moveDistanceZombi", 0, 200, d.moveDistanceZombi)) return false;
    if (!r.number(z, where, "size", 0.2, 5, d.size)) return false;
    if (!r.text(z, where, "model", d.model, "a model name")) return false;
    // zombiId is optional, and its presence alone marks the tutorial twin; without it the id stays
    // 0 and means nothing.
    d.tutorial = z.is_object() && z.contains("zombiId");
    if (d.tutorial && !r.integer(z, where, "zombiId", 0, 1000, d.zombiId)) return false;
    out.zombies.push_back(std::move(d));
  }
  return true;
}

bool read(RunReader& r, const json& doc, RunData& out) {
  if (!doc.is_object()) return r.fail("", "expected an object");
  const json* hero = r.member(doc, "", "hero");
  // The || stops at a missing section, so a null pointer is not dereferenced; the sections below
  // rely on the same order.
  if (!hero || !r.number(*hero, "/hero", "attackDist", 0.5, 100, out.attackDist)) return false;
  const json* camera = r.member(doc, "", "camera");
  if (!camera || !r.number(*camera, "/camera", "camPositionSpeed", 0.1, 100, out.camPositionSpeed)) return false;
  if (!readGuns(r, doc, out) || !readZombies(r, doc, out)) return false;
  const json* spawn = r.member(doc, "", "spawnPoint");
  if (!spawn || !r.number(*spawn, "/spawnPoint", "spawnRadius", 0, 50, out.spawnRadius) ||
      !r.number(*spawn, "/spawnPoint", "agentRadius", 0.1, 10, out.agentRadius))
    return false;
  const json* waves = r.member(doc, "", "zombiWaves");
  if (!waves || !r.number(*waves, "/zombiWaves", "timeSpawnZombi", 0.5, 60, out.timeSpawnZombi) ||
      !r.number(*waves, "/zombiWaves", "startWave", 0, 60, out.startWave) ||
      !r.number(*waves, "/zombiWaves", "waitWave", 0, 60, out.waitWave) ||
      !r.integer(*waves, "/zombiWaves", "radiusSpawn", 0, 50, out.radiusSpawn))
    return false;
  const json* effects = r.member(doc, "", "effects");
  return effects && r.number(*effects, "/effects", "destroyTime", 0.05, 10, out.effectSeconds);
}

Loaded<RunData> readRunData(const Loaded<nlohmann::json>& file, const std::string& source) {
  if (!file.ok()) return Loaded<RunData>::failed(file.error);
  RunReader r{{source, {}}};
  RunData data;
  try {
    if (read(r, file.data, data)) return Loaded<RunData>::of(std::move(data));
  } catch (const std::exception& e) {  // every value is checked before use; this is the last guard
    r.fail("", std::string("cannot be read: ") + e.what());
  }
  return Loaded<RunData>::failed(r.error);
}

}  // namespace

// Linear scan by exact name; null when no template has it. The pointer goes into zombies, so
// adding to that vector can invalidate it.
const ZombieDef* RunData::zombie(std::string_view name) const {
  for (const ZombieDef& z : zombies)
    if (z.name == name) return &z;
  return nullptr;
}

Loaded<RunData> parseRunData(std::string_view text, const std::string& source) {
  return readRunData(parseJson(text, source), source);
}

Loaded<RunData> loadRunData(const std::filesystem::path& file) { return readRunData(readJsonFile(file), file.string()); }

}  // namespace game
