#include "game/data/ArenaData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/board/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;

struct Reader : JsonReader {
  bool number(const json& obj, const std::string& where, const char* key, float lo, float hi, float& out) {
    const json* v = member(obj, where, key);
    if (!v) return false;
    const std::string path = where + "/" + key;
    if (!v->is_number()) return fail(path, std::string("expected a number, found ") + jsonKindName(*v));
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
      return fail(path, std::to_string(d) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    out = static_cast<float>(d);
    return true;
  }
  bool vec3(const json& obj, const std::string& where, const char* key, float lo, float hi, engine::Vec3& out) {
    const json* v = member(obj, where, key);
    if (!v) return false;
    const std::string path = where + "/" + key;
    if (!v->is_array() || v->size() != 3) return fail(path, "expected an array of three numbers");
    float c[3] = {};
    for (size_t i = 0; i < 3; ++i) {
      const json& e = (*v)[i];
      if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < lo || e.get<double>() > hi)
        return fail(path + "/" + std::to_string(i),
                    "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
      c[i] = e.get<float>();
    }
    out = {c[0], c[1], c[2]};
    return true;
  }
  template <class E, size_t N>
  bool name(const json& obj, const std::string& where, const char* key, const char* const (&names)[N],
            const E (&values)[N], E& out) {
    const json* v = member(obj, where, key);
    if (!v) return false;
    std::string known;
    for (size_t i = 0; i < N; ++i) {
      if (v->is_string() && v->get<std::string>() == names[i]) {
        out = values[i];
        return true;
      }
      known += std::string(i ? ", " : "") + names[i];
    }
    return fail(where + "/" + key, "expected one of " + known);
  }
  const json* array(const json& obj, const std::string& where, const char* key) {
    const json* v = member(obj, where, key);
    if (v && !v->is_array()) return fail(where + "/" + key, "expected an array"), nullptr;
    return v;
  }
};

constexpr float kFar = 1000;

ArenaDataResult read(const JsonFile& file, const std::string& source) {
  ArenaDataResult result;
  if (!file.ok()) {
    result.error = file.error;
    return result;
  }
  const json& doc = file.doc;
  Reader r{{source, {}}};
  ArenaData d;
  if (const json* f = r.member(doc, "", "floor")) {
    r.number(*f, "/floor", "width", 8, kFar, d.floorWidth) && r.number(*f, "/floor", "depth", 8, kFar, d.floorDepth) &&
        r.number(*f, "/floor", "wallHeight", 2.5f, 50, d.wallHeight) &&
        r.number(*f, "/floor", "wallThickness", 0.2f, 10, d.wallThickness);
  }
  if (const json* list = r.array(doc, "", "obstacles")) {
    for (size_t i = 0; i < list->size() && r.error.empty(); ++i) {
      const std::string where = "/obstacles/" + std::to_string(i);
      ArenaData::Box b;
      r.number((*list)[i], where, "x", -kFar, kFar, b.x) && r.number((*list)[i], where, "z", -kFar, kFar, b.z) &&
          r.number((*list)[i], where, "width", 0.2f, kFar, b.width) &&
          r.number((*list)[i], where, "depth", 0.2f, kFar, b.depth);
      d.obstacles.push_back(b);
    }
  }
  if (const json* h = r.member(doc, "", "hero")) {
    float health = 0;
    r.vec3(*h, "/hero", "start", -kFar, kFar, d.heroStart) && r.number(*h, "/hero", "moveSpeed", 0.1f, 100, d.moveSpeed) &&
        r.number(*h, "/hero", "playerHealth", 1, 1000, health);
    if (r.error.empty() && health != std::floor(health)) r.fail("/hero/playerHealth", "expected a whole number");
    d.playerHealth = static_cast<int>(health);
  }
  if (const json* c = r.member(doc, "", "camera")) {
    r.vec3(*c, "/camera", "offset", -50, 50, d.cameraOffset) &&
        r.number(*c, "/camera", "fieldOfView", 10, 120, d.fieldOfView);
    if (r.error.empty() && !(d.cameraOffset.y > 0)) r.fail("/camera/offset/1", "the camera must stand above the floor");
  }
  if (const json* s = r.member(doc, "", "shot"))
    r.number(*s, "/shot", "speed", 0.01f, 10, d.shotSpeed) && r.number(*s, "/shot", "lifeTime", 0.1f, 60, d.shotLifeTime);
  if (const json* e = r.member(doc, "", "enemy"))
    r.vec3(*e, "/enemy", "speed", 0.1f, 100, d.enemySpeed) &&
        r.number(*e, "/enemy", "sightHeight", 0, 10, d.sightHeight);
  if (const json* list = r.array(doc, "", "enemies")) {
    static const char* const kWeapons[] = {"KNIFE", "RIFLE", "SHOTGUN"};
    static const FNPC_WeaponType kWeaponValues[] = {FNPC_WeaponType::KNIFE, FNPC_WeaponType::RIFLE,
                                                    FNPC_WeaponType::SHOTGUN};
    static const char* const kIdles[] = {"IDLE_STATIC", "IDLE_ROAMER", "IDLE_PATROL"};
    static const FNPC_EnemyState kIdleValues[] = {FNPC_EnemyState::IDLE_STATIC, FNPC_EnemyState::IDLE_ROAMER,
                                                  FNPC_EnemyState::IDLE_PATROL};
    if (list->empty()) r.fail("/enemies", "the arena needs at least one enemy");
    for (size_t i = 0; i < list->size() && r.error.empty(); ++i) {
      const std::string where = "/enemies/" + std::to_string(i);
      const json& e = (*list)[i];
      ArenaData::Enemy en;
      r.number(e, where, "x", -kFar, kFar, en.x) && r.number(e, where, "z", -kFar, kFar, en.z) &&
          r.number(e, where, "facing", -360, 360, en.facing) && r.name(e, where, "weapon", kWeapons, kWeaponValues, en.weapon) &&
          r.name(e, where, "idle", kIdles, kIdleValues, en.idle);
      d.enemies.push_back(en);
    }
  }
  // Everything placed must stand on the floor, inside the walls.
  auto inside = [&](float x, float z) { return std::fabs(x) < d.floorWidth / 2 && std::fabs(z) < d.floorDepth / 2; };
  if (r.error.empty() && !inside(d.heroStart.x, d.heroStart.z)) r.fail("/hero/start", "the hero starts outside the floor");
  for (size_t i = 0; i < d.enemies.size() && r.error.empty(); ++i)
    if (!inside(d.enemies[i].x, d.enemies[i].z))
      r.fail("/enemies/" + std::to_string(i), "the enemy stands outside the floor");
  if (!r.error.empty()) {
    result.error = r.error;
    return result;
  }
  result.data = std::move(d);
  return result;
}

}  // namespace

ArenaDataResult parseArenaData(std::string_view text, const std::string& source) {
  return read(JsonFile::parse(text, source), source);
}

ArenaDataResult loadArenaData(const std::filesystem::path& file) { return read(JsonFile::read(file), file.string()); }

}  // namespace game
