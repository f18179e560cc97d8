/*
 * Reads the toys' JSON into a ToysData and refuses the whole document on a fault. Reader adds
 * fixed-length number arrays, flags, bounded lists and trap kinds to JsonReader; readStunt and
 * readOthers chain those reads over the sections. Neither returns a result: the shared r.error is
 * the only sign of failure, so read tests it between the two and again before handing the data
 * out. The caller gets either complete data or a message, not a partly filled struct.
 */
#include "game/data/ToysData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/data/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;
using Trap = StuntTrap::TrapType;

constexpr double kFar = 1000;

struct Reader : JsonReader {
  // Each number of a JSON array of `n`, from lo to hi.
  bool numbers(const json& v, const std::string& path, size_t n, double lo, double hi, float* out) {
    // The length must match exactly, since callers pass a buffer of n floats and then use every
    // element.
    if (!v.is_array() || v.size() != n) return fail(path, "expected an array of " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < n; ++i) {
      // Anything but a number becomes NAN, so the test below rejects a wrong type and a value out
      // of range with one message.
      const double d = v[i].is_number() ? v[i].get<double>() : NAN;
      if (!std::isfinite(d) || d < lo || d > hi)
        return fail(path + "/" + std::to_string(i), "expected a number from " + json(lo).dump() + " to " + json(hi).dump());
      // Elements before a bad one are already written, which is why callers pass a scratch array
      // and copy it only on success.
      out[i] = static_cast<float>(d);
    }
    return true;
  }
  bool vec3(const json& obj, const std::string& where, const char* key, double lo, double hi, engine::Vec3& out) {
    const json* v = member(obj, where, key);
    float c[3];
    if (!v || !numbers(*v, where + "/" + key, 3, lo, hi, c)) return false;
    out = {c[0], c[1], c[2]};
    return true;
  }
  bool flag(const json& obj, const std::string& where, const char* key, bool& out) {
    const json* v = member(obj, where, key);
    if (!v) return false;
    if (!v->is_boolean()) return fail(where + "/" + key, std::string("expected true or false, found ") + jsonKindName(*v));
    out = v->get<bool>();
    return true;
  }
  // The array at obj[key], at most `most` long (and at least `least`), each entry read by `one`.
  template <class F>
  bool list(const json& obj, const std::string& where, const char* key, size_t least, size_t most, F one) {
    const json* v = member(obj, where, key);
    if (!v) return false;
    const std::string path = where + "/" + key;
    if (!v->is_array()) return fail(path, "expected an array");
    // The upper bound comes before the walk, so an oversized list is refused without reading any
    // entry.
    if (!within(*v, path, most)) return false;
    if (v->size() < least) return fail(path, "expected at least " + std::to_string(least) + " entries");
    // The callback gets the entry and its path, such as /stunt/gems/2, and must record its own
    // fault before returning false, because list adds none.
    for (size_t i = 0; i < v->size(); ++i)
      if (!one((*v)[i], path + "/" + std::to_string(i))) return false;
    return true;
  }
  // Matches the name exactly, case included. The names passed over are collected along the way, so
  // a failure can list every accepted kind; a value that is not a string matches nothing and ends
  // in the same message.
  bool kind(const json& obj, const std::string& where, Trap& out) {
    static const std::pair<const char*, Trap> kNames[] = {
        {"None", Trap::None},           {"Switch", Trap::Switch}, {"Fall", Trap::Fall},   {"Fan", Trap::Fan},
        {"Revolving", Trap::Revolving}, {"Domino", Trap::Domino}, {"Swing", Trap::Swing}, {"Slide", Trap::Slide}};
    const json* v = member(obj, where, "kind");
    if (!v) return false;
    std::string known;
    for (const auto& [n, value] : kNames) {
      if (v->is_string() && v->get<std::string>() == n) return out = value, true;
      known += (known.empty() ? "" : ", ") + std::string(n);
    }
    return fail(where + "/kind", "expected one of " + known);
  }
};

// The && chain stops at the first fault and its value is dropped; what was read so far stays in d,
// and the caller learns of the fault from r.error. The ground and fallCurve lists need at least
// one entry, while traps and gems may be empty but must be present.
void readStunt(Reader& r, const json& s, ToysData::Stunt& d) {
  const std::string w = "/stunt";
  r.number(s, w, "deadHeight", -kFar, kFar, d.deadHeight) && r.number(s, w, "speed", 0, 1000, d.speed) &&
      r.number(s, w, "rotationSpeed", 0, 1000, d.rotationSpeed) && r.vec3(s, w, "start", -kFar, kFar, d.start) &&
      r.number(s, w, "width", 1, 100, d.width) && r.number(s, w, "endLine", -kFar, kFar, d.endLine) &&
      r.number(s, w, "curvePlayTime", 0.01, 60, d.curvePlayTime) &&
      r.list(s, w, "ground", 1, ToysData::kMaxPieces,
             [&](const json& g, const std::string& p) {
               // Built aside and pushed only when every field has passed, so the list holds no
               // half-read piece.
               ToysData::Ground o;
               if (!(r.number(g, p, "x", -kFar, kFar, o.x) && r.number(g, p, "y", -kFar, kFar, o.y) &&
                     r.number(g, p, "length", 0.5, kFar, o.length) && r.number(g, p, "tilt", -60, 60, o.tilt)))
                 return false;
               d.ground.push_back(o);
               return true;
             }) &&
      r.list(s, w, "traps", 0, ToysData::kMaxPieces,
             [&](const json& t, const std::string& p) {
               ToysData::Trap o;
               if (!(r.kind(t, p, o.kind) && r.number(t, p, "x", -kFar, kFar, o.x) &&
                     r.number(t, p, "y", -kFar, kFar, o.y) && r.number(t, p, "speed", -1000, 1000, o.speed) &&
                     r.number(t, p, "angle", -360, 360, o.angle) && r.number(t, p, "interval", 0, 60, o.interval) &&
                     r.vec3(t, p, "slideOffset", -100, 100, o.slideOffset) && r.flag(t, p, "doNotTouch", o.doNotTouch)))
                 return false;
               d.traps.push_back(o);
               return true;
             }) &&
      r.list(s, w, "fallCurve", 1, ToysData::kMaxKeys,
             [&](const json& k, const std::string& p) {
               float v[2];
               if (!r.numbers(k, p, 2, 0, 10, v)) return false;
               // Times must rise strictly: after a key at 0.5 another at 0.5 fails, and as the
               // third entry it is reported at /stunt/fallCurve/2/0. The comparison uses floats,
               // so two times that differ only beyond float precision count as equal.
               if (!d.fallCurve.empty() && v[0] <= d.fallCurve.back().first) return r.fail(p + "/0", "times must rise");
               d.fallCurve.emplace_back(v[0], v[1]);
               return true;
             }) &&
      r.list(s, w, "gems", 0, ToysData::kMaxPieces, [&](const json& g, const std::string& p) {
        float v[3];
        if (!r.numbers(g, p, 3, -kFar, kFar, v)) return false;
        d.gems.push_back({v[0], v[1], v[2]});
        return true;
      });
  // Compared only when the chain has passed, as start or deadHeight may otherwise still be its
  // default. Equal heights fail too: a start y of -10 with a deadHeight of -10 is refused. The 1
  // in the path is the index of y.
  if (r.error.empty() && !(d.start.y > d.deadHeight)) r.fail(w + "/start/1", "the car must start above deadHeight");
}

// Each section is looked up on its own, and a missing one counts as a fault, not as a request for
// the defaults. It is called only while r.error is empty, so an error seen at the goal check comes
// from steering itself.
void readOthers(Reader& r, const json& doc, ToysData& d) {
  if (const json* s = r.member(doc, "", "steering")) {
    const std::string w = "/steering";
    ToysData::Steering& o = d.steering;
    r.number(*s, w, "length", 20, kFar, o.length) && r.number(*s, w, "width", 4, 200, o.width) &&
        r.number(*s, w, "steeringAngle", 0, 90, o.steeringAngle) &&
        r.number(*s, w, "steeringSpeed", 0, 100, o.steeringSpeed) && r.number(*s, w, "driftAngle", 0, 180, o.driftAngle) &&
        r.number(*s, w, "power", 0, 1000, o.power) && r.number(*s, w, "jumpPower", 0, 100, o.jumpPower) &&
        r.number(*s, w, "limitVelocity", 0.1, 500, o.limitVelocity) && r.number(*s, w, "goal", 1, kFar, o.goal);
    // Strictly less: with a length of 200 a goal of 200 is refused and 199 passes.
    if (r.error.empty() && !(o.goal < o.length)) r.fail(w + "/goal", "the goal lies beyond the course's end");
  }
  if (const json* s = r.member(doc, "", "runner")) {
    const std::string w = "/runner";
    ToysData::Runner& o = d.runner;
    r.number(*s, w, "speed", 0.1, 100, o.speed) && r.number(*s, w, "jumpHeight", 0.1, 20, o.jumpHeight) &&
        r.number(*s, w, "laneGap", 0.1, 20, o.laneGap) && r.number(*s, w, "scrollSpeed", 0, 200, o.scrollSpeed) &&
        r.number(*s, w, "tileSizeZ", 0.5, 200, o.tileSizeZ) && r.integer(*s, w, "trackPiece", 1, 32, o.trackPiece) &&
        r.number(*s, w, "gemCost", 0.01, 1000, o.gemCost);
  }
  if (const json* s = r.member(doc, "", "freeRoam")) {
    const std::string w = "/freeRoam";
    ToysData::FreeRoam& o = d.freeRoam;
    r.number(*s, w, "velocity", 0, 100, o.velocity) && r.number(*s, w, "turnSpeed", 0, 100, o.turnSpeed) &&
        r.vec3(*s, w, "offset", -100, 100, o.offset) && r.number(*s, w, "moveSpeed", 0, 100, o.moveSpeed) &&
        r.number(*s, w, "cameraTurnSpeed", 0, 100, o.cameraTurnSpeed) &&
        r.number(*s, w, "smoothSpeed", 0.01, 10, o.smoothSpeed) && r.number(*s, w, "size", 10, 500, o.size);
  }
  if (const json* s = r.member(doc, "", "target")) {
    const std::string w = "/target";
    r.number(*s, w, "throwSpeed", 1, 200, d.target.throwSpeed) &&
        r.list(*s, w, "levels", 1, ToysData::kMaxLevels, [&](const json& l, const std::string& p) {
          ToysData::TargetLevel o;
          if (!(r.number(l, p, "rotationSpeed", -1000, 1000, o.rotationSpeed) &&
                r.text(l, p, "bg", o.bg, "a picture name") && r.flag(l, p, "isBoss", o.isBoss) &&
                r.integer(l, p, "throws", 1, 50, o.throws)))
            return false;
          d.target.levels.push_back(o);
          return true;
        });
  }
}

Loaded<ToysData> read(const Loaded<json>& file, const std::string& source) {
  if (!file.ok()) return Loaded<ToysData>::failed(file.error);
  Reader r{{source, {}}};
  ToysData d;
  if (const json* s = r.member(file.data, "", "stunt")) readStunt(r, *s, d.stunt);
  if (r.error.empty()) readOthers(r, file.data, d);
  if (!r.error.empty()) return Loaded<ToysData>::failed(r.error);
  return Loaded<ToysData>::of(std::move(d));
}

}  // namespace

Loaded<ToysData> parseToysData(std::string_view text, const std::string& source) {
  return read(parseJson(text, source), source);
}

Loaded<ToysData> loadToysData(const std::filesystem::path& file) { return read(readJsonFile(file), file.string()); }

}  // namespace game
