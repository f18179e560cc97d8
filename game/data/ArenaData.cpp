/*
 * Turns arena JSON into a checked ArenaData. Text and file input both end in read, which goes
 * through the sections one by one, then tests values that depend on each other, such as positions
 * against the floor size. Faults gather in the reader's error string, and the caller gets either
 * the complete data or that message, not a half-filled arena.
 */
#include "game/data/ArenaData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/data/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;

// Bound for positions and for floor and obstacle sizes, applied to positions in both directions.
constexpr double kFar = 1000;

// Adds the arena's own shapes to JsonReader. A failed check records its message and returns false
// or null, so callers can chain reads with && and stop at the first bad value.
struct Reader : JsonReader {
  bool vec3(const json& obj, const std::string& where, const char* key, double lo, double hi, engine::Vec3& out) {
    const json* v = member(obj, where, key);
    if (!v) return false;
    const std::string path = where + "/" + key;
    if (!v->is_array() || v->size() != 3) return fail(path, "expected an array of three numbers");
    float c[3] = {};
    for (size_t i = 0; i < 3; ++i) {
      const json& e = (*v)[i];
      // A non-number becomes NAN so that one isfinite test refuses it too; the range comparisons
      // alone would let NAN through, as both are false for it.
      const double d = e.is_number() ? e.get<double>() : NAN;
      if (!std::isfinite(d) || d < lo || d > hi)
        return fail(path + "/" + std::to_string(i),
                    "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
      c[i] = static_cast<float>(d);
    }
    // Assigned only after all three elements pass, so a bad array leaves the default in place.
    out = {c[0], c[1], c[2]};
    return true;
  }
  // One of the enumeration's names, as the game writes them ("KNIFE", "IDLE_ROAMER").
  template <class E, size_t N>
  bool name(const json& obj, const std::string& where, const char* key, const std::pair<const char*, E> (&names)[N],
            E& out) {
    const json* v = member(obj, where, key);
    if (!v) return false;
    std::string known;
    // Compares and collects the names in one pass. A match returns early; only a miss gets the
    // full list, such as "expected one of KNIFE, RIFLE, SHOTGUN".
    for (const auto& [n, value] : names) {
      if (v->is_string() && v->get<std::string>() == n) {
        out = value;
        return true;
      }
      known += (known.empty() ? "" : ", ") + std::string(n);
    }
    return fail(where + "/" + key, "expected one of " + known);
  }
  const json* list(const json& obj, const std::string& where, const char* key, size_t most) {
    const json* v = member(obj, where, key);
    if (!v) return nullptr;
    // The comma operator records the message and then yields the null pointer this method has to
    // return.
    if (!v->is_array()) return fail(where + "/" + key, "expected an array"), nullptr;
    return within(*v, where + "/" + key, most) ? v : nullptr;
  }
  bool box(const json& obj, const std::string& where, ArenaData::Box& b) {
    return number(obj, where, "x", -kFar, kFar, b.x) && number(obj, where, "z", -kFar, kFar, b.z) &&
           number(obj, where, "width", 0.2, kFar, b.width) && number(obj, where, "depth", 0.2, kFar, b.depth);
  }
  bool enemy(const json& obj, const std::string& where, ArenaData::Enemy& e) {
    static const std::pair<const char*, FNPC_WeaponType> kWeapons[] = {
        {"KNIFE", FNPC_WeaponType::KNIFE}, {"RIFLE", FNPC_WeaponType::RIFLE}, {"SHOTGUN", FNPC_WeaponType::SHOTGUN}};
    // Only the idle states: an enemy never idles in the others.
    static const std::pair<const char*, FNPC_EnemyState> kIdles[] = {{"IDLE_STATIC", FNPC_EnemyState::IDLE_STATIC},
                                                                    {"IDLE_ROAMER", FNPC_EnemyState::IDLE_ROAMER},
                                                                    {"IDLE_PATROL", FNPC_EnemyState::IDLE_PATROL}};
    return number(obj, where, "x", -kFar, kFar, e.x) && number(obj, where, "z", -kFar, kFar, e.z) &&
           number(obj, where, "facing", -360, 360, e.facing) && name(obj, where, "weapon", kWeapons, e.weapon) &&
           name(obj, where, "idle", kIdles, e.idle);
  }
};

Loaded<ArenaData> read(const Loaded<json>& file, const std::string& source) {
  if (!file.ok()) return Loaded<ArenaData>::failed(file.error);
  const json& doc = file.data;
  // The inner braces fill the JsonReader base: the source name and an empty error.
  Reader r{{source, {}}};
  ArenaData d;
  // The result of each && chain is dropped on purpose: a failure stays in r.error, which is tested
  // before the data is returned.
  if (const json* f = r.member(doc, "", "floor"))
    r.number(*f, "/floor", "width", 8, kFar, d.floorWidth) && r.number(*f, "/floor", "depth", 8, kFar, d.floorDepth) &&
        r.number(*f, "/floor", "wallHeight", 2.5, 50, d.wallHeight) &&
        r.number(*f, "/floor", "wallThickness", 0.2, 10, d.wallThickness);
  if (const json* list = r.list(doc, "", "obstacles", ArenaData::kMaxObstacles))
    for (size_t i = 0; i < list->size() && r.error.empty(); ++i)
      if (ArenaData::Box b; r.box((*list)[i], "/obstacles/" + std::to_string(i), b)) d.obstacles.push_back(b);
  if (const json* h = r.member(doc, "", "hero"))
    r.vec3(*h, "/hero", "start", -kFar, kFar, d.heroStart) && r.number(*h, "/hero", "moveSpeed", 0.1, 100, d.moveSpeed) &&
        r.integer(*h, "/hero", "playerHealth", 1, 1000, d.playerHealth);
  if (const json* c = r.member(doc, "", "camera"))
    r.vec3(*c, "/camera", "offset", -50, 50, d.cameraOffset) &&
        r.number(*c, "/camera", "fieldOfView", 10, 120, d.fieldOfView);
  // The offset's range of -50 to 50 also admits heights at or below zero, so the height needs its
  // own test. It runs only while no error is recorded.
  if (r.error.empty() && !(d.cameraOffset.y > 0)) r.fail("/camera/offset/1", "the camera must stand above the floor");
  if (const json* s = r.member(doc, "", "shot"))
    r.number(*s, "/shot", "speed", 0.01, 10, d.shotSpeed) && r.number(*s, "/shot", "lifeTime", 0.1, 60, d.shotLifeTime);
  if (const json* e = r.member(doc, "", "enemy"))
    r.vec3(*e, "/enemy", "speed", 0.1, 100, d.enemySpeed) && r.number(*e, "/enemy", "sightHeight", 0, 10, d.sightHeight);
  if (const json* list = r.list(doc, "", "enemies", ArenaData::kMaxEnemies)) {
    // An empty list passes the reader's array and size checks, so it is refused here.
    if (list->empty()) r.fail("/enemies", "the arena needs at least one enemy");
    for (size_t i = 0; i < list->size() && r.error.empty(); ++i)
      if (ArenaData::Enemy e; r.enemy((*list)[i], "/enemies/" + std::to_string(i), e)) d.enemies.push_back(e);
  }
  // Everything placed must stand on the floor, inside the walls.
  auto inside = [&d](float x, float z) { return std::fabs(x) < d.floorWidth / 2 && std::fabs(z) < d.floorDepth / 2; };
  // These tests come last because they need the final floor size. The comparison is strict: on the
  // default depth of 40, the default start at z -15 passes since 15 < 20, while z -20 lies exactly
  // on the edge and fails.
  if (r.error.empty() && !inside(d.heroStart.x, d.heroStart.z)) r.fail("/hero/start", "the hero starts outside the floor");
  for (size_t i = 0; i < d.enemies.size() && r.error.empty(); ++i)
    if (!inside(d.enemies[i].x, d.enemies[i].z)) r.fail("/enemies/" + std::to_string(i), "the enemy stands outside the floor");
  // Failures from every section above leave through here, so a new section only has to record its
  // error in r.
  if (!r.error.empty()) return Loaded<ArenaData>::failed(r.error);
  return Loaded<ArenaData>::of(std::move(d));
}

}  // namespace

Loaded<ArenaData> parseArenaData(std::string_view text, const std::string& source) {
  return read(parseJson(text, source), source);
}

// The path serves twice: to open the file and, as text, to name it in messages.
Loaded<ArenaData> loadArenaData(const std::filesystem::path& file) { return read(readJsonFile(file), file.string()); }

}  // namespace game
