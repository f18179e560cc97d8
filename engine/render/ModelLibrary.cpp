/*
 * Turns JSON texts for models, clip sets and particle effects into shared definitions, and puts
 * these on game objects by name. The folder loader only gathers texts and hands them to the loader
 * for texts, which parses clip sets before the models that refer to them. Readers leave a default
 * in place for an absent field and mostly carry on after an error, so one load can report several
 * problems. A definition with an error of its own is left out while the others still load. The
 * functions at the end attach a loaded definition inside a scene batch.
 */
#include "engine/render/ModelLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/ModelRenderer.h"

namespace engine {

namespace {

using nlohmann::json;

// Triangles longer than this are split, so sorting by centres keeps long kerbs and walls behind
// what stands in front of them (see docs/render.md).
constexpr float kMaxEdge = 2.f;
// Limits on what a file may ask for, so a damaged one is refused rather than exhausting the stack.
constexpr int kMaxDepth = 24;
// Counted over the whole model, not per parent.
constexpr size_t kMaxParts = 512;

// Where a value sits, for messages: `models/hero.json: part "armL": field "size"`.
struct Where {
  std::string text;
  Where operator/(const std::string& more) const { return {text + ": " + more}; }
  Where field(const std::string& f) const { return *this / ("field \"" + f + "\""); }
};

// All readers append to one shared list, and `start` remembers its length when this object was
// made, so any() tells only of errors added since. With 3 messages already there, it turns true at
// the fourth. `start` is initialised from `list`, so `list` has to stay declared first.
struct Errors {
  std::vector<std::string>& list;
  size_t start = list.size();
  void add(const Where& w, const std::string& what) { list.push_back(w.text + ": " + what); }
  bool any() const { return list.size() > start; }
};

bool number(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Reads field f of object o into out when present; false (reported) when it is the wrong kind.
bool readFloat(const json& o, const char* f, float& out, const Where& w, Errors& e, float lo = -1e6f, float hi = 1e6f) {
  // An absent field counts as success and leaves `out` alone, so what the caller put there is the
  // default. The test must also come before the lookup: on a const object, operator[] requires the
  // key to exist.
  if (!o.contains(f)) return true;
  const json& v = o[f];
  // Compared as a double, before narrowing, so a value too large for a float is refused instead of
  // converted.
  if (!number(v) || v.get<double>() < lo || v.get<double>() > hi) {
    std::ostringstream m;
    m << "expected a number from " << lo << " to " << hi;
    e.add(w.field(f), m.str());
    return false;
  }
  out = v.get<float>();
  return true;
}

bool readVec3(const json& o, const char* f, Vec3& out, const Where& w, Errors& e) {
  if (!o.contains(f)) return true;
  const json& v = o[f];
  if (!v.is_array() || v.size() != 3 || !number(v[0]) || !number(v[1]) || !number(v[2])) {
    e.add(w.field(f), "expected 3 numbers [x, y, z]");
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

bool readBool(const json& o, const char* f, bool& out, const Where& w, Errors& e) {
  if (!o.contains(f)) return true;
  if (!o[f].is_boolean()) {
    e.add(w.field(f), "expected true or false");
    return false;
  }
  out = o[f].get<bool>();
  return true;
}

bool readRange(const json& o, const char* f, FloatRange& out, const Where& w, Errors& e) {
  if (!o.contains(f)) return true;
  const json& v = o[f];
  // A single number stands for a range without spread: 2 becomes {2, 2}.
  if (number(v)) {
    out = {v.get<float>(), v.get<float>()};
    return true;
  }
  if (!v.is_array() || v.size() != 2 || !number(v[0]) || !number(v[1])) {
    e.add(w.field(f), "expected a number or [min, max]");
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

// The value of one hex digit in either case, or -1 for any other character.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] from 0 to 1.
bool parseColor(const json& v, Color& out) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    // Each step reads the two digits after position i. "#ff8000" gives ff, 80 and 00, so 1, 128 /
    // 255 (about 0.5) and 0; alpha keeps its 1 unless the text has nine characters.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) return false;
      ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
  // With three numbers the colour is opaque.
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!number(v[i]) || v[i].get<float>() < 0 || v[i].get<float>() > 1) return false;
    ch[i] = v[i].get<float>();
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool readColor(const json& o, const char* f, Color& out, const Where& w, Errors& e) {
  if (!o.contains(f)) return true;
  if (!parseColor(o[f], out)) {
    e.add(w.field(f), "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] from 0 to 1");
    return false;
  }
  return true;
}

// A misspelt field would otherwise be silently ignored.
void checkFields(const json& o, std::initializer_list<const char*> known, const Where& w, Errors& e) {
  for (const auto& item : o.items()) {
    const std::string& key = item.key();
    // Each unknown key gets its own message, and reading goes on, but the message is enough to
    // have the whole definition refused.
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
      e.add(w.field(key), "unknown field");
  }
}

// Appends `t` to `out`, cut in two again and again until its edges are short enough. An edge of 5
// becomes 2.5 and then 1.25. The depth limit stops after 11 rounds of halving, so one triangle
// yields at most 2048 pieces.
void splitLong(const MeshTriangle& t, std::vector<MeshTriangle>& out, int depth = 0) {
  float ab = (t.b - t.a).sqrLength(), bc = (t.c - t.b).sqrLength(), ca = (t.a - t.c).sqrLength();
  float longest = std::max({ab, bc, ca});
  // Lengths are compared squared, so the limit of 2 is tested as 4 and no square root is needed.
  if (longest <= kMaxEdge * kMaxEdge || depth > 10) {
    out.push_back(t);
    return;
  }
  // Halve the longest edge; both halves keep the winding.
  if (longest == ab) {
    Vec3 m = (t.a + t.b) * 0.5f;
    splitLong({t.a, m, t.c}, out, depth + 1);
    splitLong({m, t.b, t.c}, out, depth + 1);
  } else if (longest == bc) {
    Vec3 m = (t.b + t.c) * 0.5f;
    splitLong({t.a, t.b, m}, out, depth + 1);
    splitLong({t.a, m, t.c}, out, depth + 1);
  } else {
    Vec3 m = (t.c + t.a) * 0.5f;
    splitLong({t.a, t.b, m}, out, depth + 1);
    splitLong({m, t.b, t.c}, out, depth + 1);
  }
}

// The shape names a file may use for generated meshes. "triangles" and "none" are handled before
// this table is searched, and partMesh's error message repeats the names, so a new shape must be
// added there too.
const std::pair<const char*, PrimitiveType> kShapes[] = {
    {"box", PrimitiveType::Box},           {"wedge", PrimitiveType::Wedge},
    {"sphere", PrimitiveType::Sphere},     {"capsule", PrimitiveType::Capsule},
    {"cylinder", PrimitiveType::Cylinder}, {"plane", PrimitiveType::Plane}};

// The part's triangles in its frame: the unit shape stretched to `size` (its bounding box) and
// moved by `offset`; or the listed points.
// A box's faces left out: a strip that runs on into the next piece needs no end. Closed ends meeting
// edge on show as a dotted dark line at every joint.
bool openFaces(const json& open, PrimitiveType type, std::vector<MeshTriangle>& raw, const Where& w, Errors& e) {
  // Each face's name with its outward normal.
  static const std::pair<const char*, Vec3> kFaces[] = {{"-x", {-1, 0, 0}}, {"+x", {1, 0, 0}}, {"-y", {0, -1, 0}},
                                                         {"+y", {0, 1, 0}}, {"-z", {0, 0, -1}}, {"+z", {0, 0, 1}}};
  const char* expected = "expected a list of faces from \"-x\", \"+x\", \"-y\", \"+y\", \"-z\", \"+z\"";
  if (type != PrimitiveType::Box) {
    e.add(w.field("open"), "only a box has faces to leave open");
    return false;
  }
  if (!open.is_array()) {
    e.add(w.field("open"), expected);
    return false;
  }
  for (const json& f : open) {
    auto it = std::find_if(std::begin(kFaces), std::end(kFaces),
                           [&](const auto& k) { return f.is_string() && f.get<std::string>() == k.first; });
    if (it == std::end(kFaces)) {
      e.add(w.field("open"), expected);
      return false;
    }
    // A triangle belongs to the face when its normal points along the face's; 0.99 leaves room for
    // rounding. Both triangles of the face go, so leaving "+z" open takes a box from 12 triangles
    // to 10.
    std::erase_if(raw, [&](const MeshTriangle& t) { return dot(cross(t.b - t.a, t.c - t.a).normalized(), it->second) > 0.99f; });
  }
  return true;
}

// Builds the raw triangles of the named shape first, then stretches, moves and perhaps splits them
// into part.mesh. Returns false with the reason in `e` when a field is bad.
bool partMesh(const json& o, ModelPart& part, bool split, const Where& w, Errors& e) {
  std::string shape = "box";
  if (o.contains("shape")) {
    if (!o["shape"].is_string()) {
      e.add(w.field("shape"), "expected a name");
      return false;
    }
    shape = o["shape"].get<std::string>();
  }
  Vec3 size = Vec3::one(), offset{};
  float segments = 8;
  // The single & is deliberate: unlike &&, it runs all three reads, so every bad field is reported
  // in one go.
  bool ok = readVec3(o, "size", size, w, e) & readVec3(o, "offset", offset, w, e) &
            readFloat(o, "segments", segments, w, e, 3, 48);
  if (!ok) return false;
  // A negative side would mirror the shape and turn its triangles inside out; a zero side would
  // flatten it.
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) {
    e.add(w.field("size"), "every side must be above 0");
    return false;
  }
  std::vector<MeshTriangle> raw;
  if (shape == "none") return true;  // a pivot only: a socket to hang things from
  if (shape == "triangles") {
    const json* pts = o.contains("points") ? &o["points"] : nullptr;
    // Points are taken in threes, so a list of 7 is refused rather than losing its last point.
    if (!pts || !pts->is_array() || pts->empty() || pts->size() % 3 != 0) {
      e.add(w.field("points"), "expected a list of [x, y, z] points, three a triangle");
      return false;
    }
    std::vector<Vec3> p;
    for (const json& v : *pts) {
      if (!v.is_array() || v.size() != 3 || !number(v[0]) || !number(v[1]) || !number(v[2])) {
        e.add(w.field("points"), "expected a list of [x, y, z] points, three a triangle");
        return false;
      }
      p.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
    }
    bool twoSided = false;
    if (!readBool(o, "twoSided", twoSided, w, e)) return false;
    for (size_t i = 0; i < p.size(); i += 3) {
      raw.push_back({p[i], p[i + 1], p[i + 2]});
      // The same triangle with two corners swapped, so it faces the other way as well.
      if (twoSided) raw.push_back({p[i], p[i + 2], p[i + 1]});
    }
    // Listed points already have their final size, so "size" is dropped here; "offset" still
    // applies below.
    size = Vec3::one();
  } else {
    auto it = std::find_if(std::begin(kShapes), std::end(kShapes), [&](const auto& s) { return shape == s.first; });
    if (it == std::end(kShapes)) {
      e.add(w.field("shape"), "\"" + shape + "\" is not one of box, wedge, sphere, capsule, cylinder, plane, triangles, none");
      return false;
    }
    raw = buildPrimitive(it->second, static_cast<int>(segments));
    // Faces are removed from the unit box, before it is stretched and split, so each is still just
    // two triangles.
    if (o.contains("open") && !openFaces(o["open"], it->second, raw, w, e)) return false;
    // Unit bounding boxes: the capsule and cylinder are 2 tall, the plane 10 wide.
    Vec3 unit = it->second == PrimitiveType::Plane ? Vec3{0.1f, 1, 0.1f}
                : (it->second == PrimitiveType::Capsule || it->second == PrimitiveType::Cylinder) ? Vec3{1, 0.5f, 1}
                                                                                                   : Vec3::one();
    // Turns the wanted bounding box into a stretch of the unit shape. A cylinder with a height of
    // 3 gets 3 * 0.5 = 1.5, which takes its ends from -1 and 1 to -1.5 and 1.5.
    size = scale(size, unit);
  }
  for (const MeshTriangle& t : raw) {
    // Stretched first and moved second, so the offset is in the part's own units and not
    // multiplied by the size.
    MeshTriangle placed{offset + scale(size, t.a), offset + scale(size, t.b), offset + scale(size, t.c)};
    if (!split)
      part.mesh.push_back(placed);
    else
      splitLong(placed, part.mesh);
  }
  return true;
}

// Adds the part and then, depth first, its children. A part is stored before its children are
// read, which keeps every parent at a lower index than its children; ModelDef::partFrames depends
// on that order. A part that fails is not stored and its children are not read.
void readPart(const json& o, int parent, int depth, ModelDef& model, const Where& file, Errors& e) {
  // Until the name is known, messages identify the part by the index it would get.
  Where w = file / ("part " + std::to_string(model.parts.size()));
  // A root has depth 0, so children may go 24 levels below it. Checked before recursing further,
  // since each level uses stack.
  if (depth > kMaxDepth || model.parts.size() >= kMaxParts) {
    e.add(w, "more than " + std::to_string(kMaxParts) + " parts or " + std::to_string(kMaxDepth) + " levels of children");
    return;
  }
  if (!o.is_object()) {
    e.add(w, "expected an object");
    return;
  }
  if (!o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>().empty()) {
    e.add(w.field("name"), "every part needs a name");
    return;
  }
  ModelPart part;
  part.name = o["name"].get<std::string>();
  part.parent = parent;
  w = file / ("part \"" + part.name + "\"");
  // Names must be unique in a model: findPart returns the first match, so a clip could never reach
  // a second part of the same name.
  if (model.findPart(part.name) >= 0) {
    e.add(w.field("name"), "a second part with this name");
    return;
  }
  checkFields(o, {"name", "shape", "size", "offset", "pivot", "rotation", "color", "segments", "points", "twoSided", "open", "ground", "decal", "split", "bias", "children"},
              w, e);
  Vec3 rotation{};
  if (!(readVec3(o, "pivot", part.pivot, w, e) & readVec3(o, "rotation", rotation, w, e) &
        readColor(o, "color", part.color, w, e)))
    return;
  bool ground = false, decal = false, split = true;
  if (!(readBool(o, "ground", ground, w, e) & readBool(o, "decal", decal, w, e) & readBool(o, "split", split, w, e)))
    return;
  // "decal" wins when both flags are set.
  part.floor = decal ? 2 : ground ? 1 : 0;
  if (!readFloat(o, "bias", part.bias, w, e, 0, 5)) return;
  // A floor is drawn before what stands on it whatever its size, so it needs no splitting.
  if (!partMesh(o, part, split && part.floor == 0, w, e))
    return;
  part.rotation = Quat::euler(rotation);
  // Taken before the push, when the size equals the new part's index. Children get this index and
  // not a reference, because adding them may reallocate the vector.
  const int index = static_cast<int>(model.parts.size());
  model.parts.push_back(std::move(part));
  if (!o.contains("children")) return;
  if (!o["children"].is_array()) {
    e.add(w.field("children"), "expected a list of parts");
    return;
  }
  for (const json& child : o["children"]) readPart(child, index, depth + 1, model, file, e);
}

// A clip set's clips, bound to the model's parts by name.
void bindClips(const json& set, const std::string& setName, ModelDef& model, const Where& modelWhere, Errors& e) {
  // Mistakes inside the set are reported under the set's file. Since a set is bound anew for each
  // model that names it, such a mistake is reported for each of them and refuses them all.
  Where file{"models/clips/" + setName + ".json"};
  if (!set.contains("clips") || !set["clips"].is_object()) {
    e.add(file.field("clips"), "expected an object of clips by state name");
    return;
  }
  // The JSON library keeps object keys sorted, so clips are stored in order of name, not in the
  // order of the file.
  for (const auto& [clipName, c] : set["clips"].items()) {
    Where w = file / ("clip \"" + clipName + "\"");
    if (!c.is_object()) {
      e.add(w, "expected an object");
      continue;
    }
    checkFields(c, {"length", "loop", "smooth", "tracks"}, w, e);
    Clip clip;
    clip.name = clipName;
    // Skipping a clip does not let the model through without it: the recorded error has readModel
    // refuse the model at the end.
    if (!(readFloat(c, "length", clip.length, w, e, 0.01f, 600) & readBool(c, "loop", clip.loop, w, e) &
          readBool(c, "smooth", clip.smooth, w, e)))
      continue;
    if (!c.contains("tracks") || !c["tracks"].is_object()) {
      e.add(w.field("tracks"), "expected an object of tracks by part name");
      continue;
    }
    for (const auto& [partName, channels] : c["tracks"].items()) {
      Where tw = w / ("track \"" + partName + "\"");
      int part = model.findPart(partName);
      // Reported under the model, not the set: the set may fit other models that do have this
      // part.
      if (part < 0) {
        e.add(modelWhere / ("clip \"" + clipName + "\" of " + file.text), "no part named \"" + partName + "\"");
        continue;
      }
      if (!channels.is_object()) {
        e.add(tw, "expected an object of position, rotation, scale");
        continue;
      }
      checkFields(channels, {"position", "rotation", "scale"}, tw, e);
      const std::pair<const char*, ClipChannel> kChannels[] = {
          {"position", ClipChannel::Position}, {"rotation", ClipChannel::Rotation}, {"scale", ClipChannel::Scale}};
      for (const auto& [channelName, channel] : kChannels) {
        // A channel that is not listed gets no track.
        if (!channels.contains(channelName)) continue;
        const json& keys = channels[channelName];
        Where kw = tw.field(channelName);
        ClipTrack track{part, channel, {}};
        // An empty key list is an error; to leave a channel alone, the file omits it.
        bool good = keys.is_array() && !keys.empty();
        for (size_t i = 0; good && i < keys.size(); ++i) {
          const json& k = keys[i];
          good = k.is_array() && k.size() == 4 && number(k[0]) && number(k[1]) && number(k[2]) && number(k[3]);
          if (!good) break;
          ClipKey key{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}, {}};
          // Rotation keys carry the angles as written and the quaternion made from them.
          if (channel == ClipChannel::Rotation) key.rotation = Quat::euler(key.value);
          // Equal times are allowed, falling ones are not: in a clip of length 1, the times 0,
          // 0.5, 0.5, 1 pass and 0, 0.6, 0.5 fail. The small slack lets a last key pass that
          // rounding put just beyond the end.
          if (key.time < 0 || key.time > clip.length + 1e-4f || (!track.keys.empty() && key.time < track.keys.back().time)) {
            e.add(kw, "key " + std::to_string(i) + ": times must rise from 0 to the clip's length");
            good = false;
            break;
          }
          track.keys.push_back(key);
        }
        // When the keys are bad, the general message is added only if the latest one does not
        // already begin with this channel's location, as it does after a time error. rfind with
        // position 0 tests for that prefix.
        if (good)
          clip.tracks.push_back(std::move(track));
        else if (!e.any() || e.list.back().rfind(kw.text, 0) != 0)
          e.add(kw, "expected a list of [time, x, y, z] keys");
      }
    }
    model.clips.push_back(std::move(clip));
  }
}

// A ball around the rest pose, half as large again: clips swing limbs out of it only a little.
void setBounds(ModelDef& model) {
  std::vector<Frame> frames;
  // An empty pose and a default root give the rest pose in the model's own frame.
  model.partFrames({}, Frame{}, frames);
  // Starts inside out, so the first corner sets both ends. If no part has a triangle, lo stays
  // above hi and the bounds keep their defaults.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (size_t i = 0; i < model.parts.size(); ++i)
    for (const MeshTriangle& t : model.parts[i].mesh)
      for (Vec3 v : {t.a, t.b, t.c}) {
        Vec3 p = frames[i].apply(v);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
  if (lo.x > hi.x) return;
  for (ModelPart& part : model.parts) {
    // Each part's own ball is measured in the part's frame, so it needs no pose and holds however
    // the part is moved.
    Vec3 plo{1e9f, 1e9f, 1e9f}, phi{-1e9f, -1e9f, -1e9f};
    for (const MeshTriangle& t : part.mesh)
      for (Vec3 v : {t.a, t.b, t.c}) {
        plo = {std::min(plo.x, v.x), std::min(plo.y, v.y), std::min(plo.z, v.z)};
        phi = {std::max(phi.x, v.x), std::max(phi.y, v.y), std::max(phi.z, v.z)};
      }
    // Parts without a shape, such as sockets, keep a radius of 0.
    if (plo.x > phi.x) continue;
    part.boundsCentre = (plo + phi) * 0.5f;
    part.boundsRadius = (phi - plo).length() * 0.5f;
  }
  model.boundsCentre = (lo + hi) * 0.5f;
  // Half the box's diagonal, then the margin. A single unit box has a diagonal of about 1.732, so
  // a radius of 0.866, which becomes 1.299.
  model.boundsRadius = (hi - lo).length() * 0.5f * 1.5f;
}

std::shared_ptr<const ModelDef> readModel(const std::string& name, const json& o, std::map<std::string, json>& clipCache, Errors& e) {
  Where file{"models/" + name + ".json"};
  auto model = std::make_shared<ModelDef>();
  model->name = name;
  if (!o.is_object()) {
    e.add(file, "expected an object");
    return nullptr;
  }
  checkFields(o, {"parts", "shadow", "clips"}, file, e);
  // The result can be ignored, here and in readEffect: a failure is recorded in `e`, which is
  // checked before returning.
  readFloat(o, "shadow", model->shadowRadius, file, e, 0, 20);
  if (!o.contains("parts") || !o["parts"].is_array() || o["parts"].empty()) {
    e.add(file.field("parts"), "expected a list of one part or more");
    return nullptr;
  }
  // A bad part does not stop the loop, so the errors of later root parts are reported too.
  for (const json& p : o["parts"]) readPart(p, -1, 0, *model, file, e);
  setBounds(*model);
  if (o.contains("clips")) {
    if (!o["clips"].is_string()) {
      e.add(file.field("clips"), "expected the name of a clip set in models/clips");
    } else {
      const std::string set = o["clips"].get<std::string>();
      auto it = clipCache.find(set);
      // A set whose file was not valid JSON is missing here as well, so the model's message then
      // follows the parser's.
      if (it == clipCache.end())
        e.add(file.field("clips"), "no clip set \"" + set + "\" (models/clips/" + set + ".json)");
      else
        bindClips(it->second, set, *model, file, e);
    }
  }
  // One error anywhere in the model or its clips is enough to refuse it; a half-read model never
  // reaches the library.
  return e.any() ? nullptr : model;
}

std::shared_ptr<const EffectDef> readEffect(const std::string& name, const json& o, Errors& e) {
  Where w{"effects/" + name + ".json"};
  if (!o.is_object()) {
    e.add(w, "expected an object");
    return nullptr;
  }
  checkFields(o, {"duration", "loop", "burst", "rate", "shape", "space", "lifetime", "speed", "direction", "spread",
                  "emitRadius", "gravity", "drag", "size", "colors", "pickColor"},
              w, e);
  auto d = std::make_shared<EffectDef>();
  d->name = name;
  // Read through a float because readFloat handles nothing else. The cast further down drops any
  // fraction, so 12.7 becomes 12.
  float burst = static_cast<float>(d->burst);
  readFloat(o, "duration", d->duration, w, e, 0.01f, 600);
  readBool(o, "loop", d->loop, w, e);
  readFloat(o, "burst", burst, w, e, 0, 2000);
  readFloat(o, "rate", d->rate, w, e, 0, 2000);
  readRange(o, "lifetime", d->lifetime, w, e);
  readRange(o, "speed", d->speed, w, e);
  readRange(o, "size", d->size, w, e);
  readVec3(o, "direction", d->direction, w, e);
  readFloat(o, "spread", d->spread, w, e, 0, 180);
  readFloat(o, "emitRadius", d->emitRadius, w, e, 0, 100);
  readFloat(o, "gravity", d->gravity, w, e);
  readFloat(o, "drag", d->drag, w, e, 0, 50);
  readBool(o, "pickColor", d->pickColor, w, e);
  d->burst = static_cast<int>(burst);
  // readRange sets no limits, so the lifetime's ends are checked here.
  if (d->lifetime.min <= 0 || d->lifetime.max <= 0) e.add(w.field("lifetime"), "must be above 0");
  // Stores the position of the given name in the list, which the casts below turn straight into an
  // enum value. The names must therefore stand in the order of the enumerators. An absent field
  // leaves the caller's 0, the first name.
  auto pick = [&](const char* f, std::initializer_list<const char*> names, int& out) {
    if (!o.contains(f)) return;
    const json& v = o[f];
    int i = 0;
    for (const char* n : names) {
      if (v.is_string() && v.get<std::string>() == n) {
        out = i;
        return;
      }
      ++i;
    }
    std::string all;
    for (const char* n : names) all += (all.empty() ? "" : " or ") + std::string(n);
    e.add(w.field(f), "expected " + all);
  };
  int shape = 0, space = 0;
  pick("shape", {"shard", "spark"}, shape);
  pick("space", {"world", "screen"}, space);
  d->shape = static_cast<EffectDef::Shape>(shape);
  d->space = static_cast<EffectDef::Space>(space);
  if (o.contains("colors")) {
    const json& c = o["colors"];
    // A given list replaces the default colours instead of adding to them.
    d->colors.clear();
    bool good = c.is_array() && !c.empty();
    for (size_t i = 0; good && i < c.size(); ++i) {
      Color col;
      good = parseColor(c[i], col);
      d->colors.push_back(col);
    }
    if (!good) e.add(w.field("colors"), "expected a list of colours (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)])");
  }
  return e.any() ? nullptr : d;
}

bool parse(const std::string& text, const std::string& where, json& out, std::vector<std::string>& errors) {
  try {
    // If parsing throws, the assignment does not happen and `out` is unchanged.
    out = json::parse(text);
    return true;
  } catch (const json::exception& ex) {  // a number too large to hold is out_of_range, not parse_error
    errors.push_back(where + ": not valid JSON (" + ex.what() + ")");
    return false;
  }
}

void readFolder(const std::filesystem::path& dir, std::map<std::string, std::string>& out,
                std::vector<std::string>& errors) {
  std::error_code ec;
  // A missing folder is no error: the data simply has nothing of that kind.
  if (!std::filesystem::is_directory(dir, ec)) return;
  // Does not descend into subfolders, so reading "models" leaves "models/clips" to its own call.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in) errors.push_back(entry.path().string() + ": cannot be read");
    // The file name without its extension becomes the name: hero.json is "hero". The map sorts by
    // name, so files are processed in the same order whatever order the file system lists them in.
    out[entry.path().stem().string()] = ss.str();
  }
}

}  // namespace

// Null for an unknown name. The caller receives a share of the definition, which keeps it alive
// for as long as it is held.
std::shared_ptr<const ModelDef> ModelLibrary::model(std::string_view name) const {
  auto it = models.find(name);
  return it == models.end() ? nullptr : it->second;
}

std::shared_ptr<const EffectDef> ModelLibrary::effect(std::string_view name) const {
  auto it = effects.find(name);
  return it == effects.end() ? nullptr : it->second;
}

ModelLibraryResult loadModelLibrary(const ModelSources& src) {
  ModelLibraryResult r;
  std::map<std::string, json> clipSets;
  // Clip sets come first because readModel looks them up while it reads a model.
  for (const auto& [name, text] : src.clips) {
    json j;
    if (parse(text, "models/clips/" + name + ".json", j, r.errors)) clipSets[name] = std::move(j);
  }
  for (const auto& [name, text] : src.models) {
    json j;
    // A new Errors for each model, so the mistakes of one do not refuse the next.
    Errors e{r.errors};
    if (!parse(text, "models/" + name + ".json", j, r.errors)) continue;
    if (auto m = readModel(name, j, clipSets, e)) r.library.models[name] = std::move(m);
  }
  for (const auto& [name, text] : src.effects) {
    json j;
    Errors e{r.errors};
    if (!parse(text, "effects/" + name + ".json", j, r.errors)) continue;
    if (auto d = readEffect(name, j, e)) r.library.effects[name] = std::move(d);
  }
  return r;
}

ModelLibraryResult loadModelLibrary(const std::string& dataDir) {
  ModelSources src;
  std::vector<std::string> readErrors;
  const std::filesystem::path root(dataDir);
  readFolder(root / "models", src.models, readErrors);
  readFolder(root / "models" / "clips", src.clips, readErrors);
  readFolder(root / "effects", src.effects, readErrors);
  ModelLibraryResult r = loadModelLibrary(src);
  // Reading problems go ahead of the parsing problems they may have led to.
  r.errors.insert(r.errors.begin(), readErrors.begin(), readErrors.end());
  return r;
}

ModelRenderer* showModel(GameObject& go, const ModelLibrary& library, std::string_view name) {
  auto model = library.model(name);
  if (!model) {
    log().warning("no model named \"" + std::string(name) + "\" for \"" + go.path() + "\"");
    return nullptr;
  }
  // One batch: the components wake with their data in place.
  go.scene().beginBatch();
  // An existing component is reused, so calling this again on the same object changes its model
  // instead of adding a second renderer.
  ModelRenderer* r = go.get<ModelRenderer>();
  if (!r) r = go.add<ModelRenderer>();
  r->setModel(model);
  // A model without clips does not need an Animator, so none is added.
  if (!model->clips.empty()) {
    Animator* a = go.get<Animator>();
    if (!a) a = go.add<Animator>();
    a->useClips(*model);
  }
  go.scene().endBatch();
  return r;
}

ParticleEffect* addEffect(GameObject& go, const ModelLibrary& library, std::string_view name) {
  // Looked up before the batch begins, so the early return cannot leave a batch open.
  auto def = library.effect(name);
  if (!def) {
    log().warning("no effect named \"" + std::string(name) + "\" for \"" + go.path() + "\"");
    return nullptr;
  }
  go.scene().beginBatch();
  ParticleEffect* fx = go.get<ParticleEffect>();
  if (!fx) fx = go.add<ParticleEffect>();
  fx->setEffect(def);
  go.scene().endBatch();
  return fx;
}

}  // namespace engine

namespace engine {

ParticleEffect* spawnEffect(Scene& scene, const ModelLibrary& library, std::string_view effect, Vec3 at, Quat rotation) {
  // Checked before anything is created, so an unknown name leaves no empty object in the scene. It
  // also means addEffect below finds the effect and `fx` can be used without a test.
  if (!library.effect(effect)) {
    log().warning("no effect named \"" + std::string(effect) + "\"");
    return nullptr;
  }
  // addEffect opens a batch of its own inside this one, so batches have to nest. The placement and
  // destroyOnEnd are set before the outer one ends.
  scene.beginBatch();
  GameObject* go = scene.create(std::string(effect));
  go->transform().setPosition(at);
  go->transform().setRotation(rotation);
  ParticleEffect* fx = addEffect(*go, library, effect);
  // Set only here: the object exists just for this effect, while addEffect may be given an object
  // that has to outlast it.
  fx->destroyOnEnd = true;
  scene.endBatch();
  return fx;
}

}  // namespace engine
