/*
 * Turns catalogue JSON into the list of weapons and items, where an entry's position is its id.
 * readCatalogue checks the document's outer shape, the entry count and the ids, then hands each
 * entry to an EntryReader for the remaining fields. The first fault ends the whole load with a
 * message naming the source, the entry and usually the field, so no partial catalogue comes back.
 * Picture names are checked against the given PictureSet, which therefore has to be loaded first.
 */
#include "game/data/Catalogue.h"

#include <cmath>
#include <map>
#include <optional>

#include "game/data/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;

// Far above any sensible economy, low enough that the curves stay finite for any type level
// a player can reach.
constexpr double kMaxBaseNumber = 1e12;
// Tested before the id is cast to an integer, so the cast only sees small whole values.
constexpr double kMaxId = 9999;

// The complete set of keys an entry may have. A new field must be added here as well as in read,
// or entries that carry it are refused as unknown.
const char* const kFields[] = {"id",        "sprite",     "chestSprite", "bgColor",       "name",
                               "basePrice", "baseDamage", "baseAmmo",    "baseProduction"};

// Reads one entry; the first fault ends it with a message naming the entry and the field.
class EntryReader {
 public:
  // The entry and the picture set are held by reference and must outlive the reader; only the
  // label is its own.
  EntryReader(const json& entry, std::string where, const PictureSet& pictures)
      : entry_(entry), where_(std::move(where)), pictures_(pictures) {}

  std::optional<Weapon> read() {
    // Unknown keys are looked for first, so a misspelt "baseDamge" is reported under that spelling
    // and not as a missing "baseDamage". The key "id" is allowed but not read here, since
    // readCatalogue has already checked it.
    for (const auto& [key, value] : entry_.items()) {
      (void)value;
      if (!isKnown(key)) return fail("unknown field \"" + key + "\"");
    }
    Weapon w;
    // The || chain stops at the first field that fails, so error_ keeps that field's message.
    if (!picture("sprite", w.sprite) || !picture("chestSprite", w.chestSprite) || !color("bgColor", w.bgColor) ||
        !text("name", w.name) || !number("basePrice", w.basePrice) || !number("baseDamage", w.baseDamage) ||
        !number("baseAmmo", w.baseAmmo) || !number("baseProduction", w.baseProduction))
      return std::nullopt;
    return w;
  }

  const std::string& error() const { return error_; }

 private:
  static bool isKnown(const std::string& key) {
    for (const char* f : kFields)
      if (key == f) return true;
    return false;
  }

  // Returns nullopt so that read can report and leave in one statement; failField does the same
  // for the methods that return bool.
  std::nullopt_t fail(const std::string& what) {
    error_ = where_ + ": " + what;
    return std::nullopt;
  }
  bool failField(const char* field, const std::string& what) {
    fail("field \"" + std::string(field) + "\" " + what);
    return false;
  }

  // The pointer leads into the entry itself, so nothing is copied; null means the message is
  // already set.
  const json* field(const char* name) {
    auto it = entry_.find(name);
    if (it == entry_.end()) {
      fail(std::string("missing field \"") + name + "\"");
      return nullptr;
    }
    return &*it;
  }

  bool text(const char* name, std::string& out) {
    const json* v = field(name);
    if (!v) return false;
    if (!v->is_string()) return failField(name, std::string("must be a string, not ") + jsonKindName(*v));
    out = v->get<std::string>();
    if (out.empty()) return failField(name, "must not be empty");
    return true;
  }

  bool picture(const char* name, std::string& out) {
    // Goes through text first, so a missing, non-string or empty name gets its own message before
    // the picture lookup.
    if (!text(name, out)) return false;
    if (!pictures_.has(out))
      return failField(name, "names picture \"" + out + "\", which " + pictures_.source() + " does not define");
    return true;
  }

  bool number(const char* name, double& out) {
    const json* v = field(name);
    if (!v) return false;
    if (!v->is_number()) return failField(name, std::string("must be a number, not ") + jsonKindName(*v));
    out = v->get<double>();
    // Zero is allowed, so an item can state 0 for numbers that do not apply to it; negative values
    // are refused.
    if (!std::isfinite(out) || out < 0 || out > kMaxBaseNumber)
      return failField(name, "is " + v->dump() + ", outside 0 to 1e12");
    return true;
  }

  bool color(const char* name, Color& out) {
    const json* v = field(name);
    if (!v) return false;
    if (!v->is_array() || v->size() != 4)
      return failField(name, "must be four numbers [red, green, blue, alpha], each from 0 to 1");
    float channels[4];
    for (size_t i = 0; i < 4; ++i) {
      const json& c = (*v)[i];
      if (!c.is_number())
        return failField(name, "channel " + std::to_string(i) + " must be a number, not " + jsonKindName(c));
      const double d = c.get<double>();
      // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
      if (!(d >= 0 && d <= 1))
        return failField(name, "channel " + std::to_string(i) + " is " + c.dump() + ", outside 0 to 1");
      channels[i] = static_cast<float>(d);
    }
    // The colour is set only once all four channels have passed.
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
  }

  const json& entry_;
  std::string where_;
  const PictureSet& pictures_;
  std::string error_;
};

// The entry's id for messages, before it is known to be valid: "id 3", "id missing", "id "x"".
std::string idLabel(const json& entry) {
  // Has to cope with entries that are not objects, because the label is built before that check.
  // The contains test also matters for the next step: indexing a const json with an absent key is
  // not allowed.
  if (!entry.is_object() || !entry.contains("id")) return "id missing";
  return "id " + entry["id"].dump();
}

Loaded<std::vector<Weapon>> readCatalogue(const Loaded<json>& doc, const std::string& name,
                                          const PictureSet& pictures) {
  using Result = Loaded<std::vector<Weapon>>;
  if (!doc.ok()) return Result::failed(doc.error);
  if (!doc.data.is_object())
    return Result::failed(name + ": must be an object holding the list \"weapons\", not " + jsonKindName(doc.data));
  for (const auto& [key, value] : doc.data.items()) {
    (void)value;
    if (key != "weapons") return Result::failed(name + ": unknown field \"" + key + "\"");
  }
  auto list = doc.data.find("weapons");
  if (list == doc.data.end()) return Result::failed(name + ": missing field \"weapons\"");
  if (!list->is_array())
    return Result::failed(name + ": field \"weapons\" must be an array, not " + jsonKindName(*list));
  // Checking the count up front gives one clear message for a short list. Later code can then rely
  // on the required ids being present.
  if (list->size() < kMinCatalogueEntries)
    return Result::failed(name + ": field \"weapons\" holds " + std::to_string(list->size()) +
                          " entries; the catalogue needs at least " + std::to_string(kMinCatalogueEntries) +
                          " (ids 0 to " + std::to_string(kMinCatalogueEntries - 1) + ")");
  if (list->size() > kMaxCatalogueEntries)
    return Result::failed(name + ": field \"weapons\" holds " + std::to_string(list->size()) +
                          " entries, at most " + std::to_string(kMaxCatalogueEntries));

  std::vector<Weapon> weapons;
  std::map<int64_t, size_t> seen;  // id -> the entry that has it
  for (size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    const std::string where = name + ": entry " + std::to_string(i) + " (" + idLabel(entry) + ")";
    if (!entry.is_object())
      return Result::failed(where + ": must be an object, not " + jsonKindName(entry));
    auto id = entry.find("id");
    if (id == entry.end()) return Result::failed(where + ": missing field \"id\"");
    if (!id->is_number())
      return Result::failed(where + ": field \"id\" must be a number, not " + jsonKindName(*id));
    const double idValue = id->get<double>();
    // Reading the id as a double lets 3.0 count as 3, while 3.5 is refused because trunc gives 3.
    // The negated range also catches NaN.
    if (!(idValue >= 0 && idValue <= kMaxId) || std::trunc(idValue) != idValue)
      return Result::failed(where + ": field \"id\" is " + id->dump() + ", not a whole number from 0 to 9999");
    const auto idInt = static_cast<int64_t>(idValue);
    // Tested before the position so that a repeated id gets the more useful message: with ids 0,
    // 1, 1 the third entry is told that id 1 is taken by entry 1, not merely that it must be 2.
    if (auto dup = seen.find(idInt); dup != seen.end())
      return Result::failed(where + ": field \"id\": id " + std::to_string(idInt) + " is taken already by entry " +
                            std::to_string(dup->second));
    seen.emplace(idInt, i);
    // The board looks entries up by id as an index, so the list must not skip or reorder ids.
    if (idInt != static_cast<int64_t>(i))
      return Result::failed(where + ": field \"id\" must be " + std::to_string(i) + ": ids run in order from 0");
    EntryReader reader(entry, where, pictures);
    std::optional<Weapon> w = reader.read();
    if (!w) return Result::failed(reader.error());
    // The id equals i at this point, so appending puts the weapon at the index of its own id.
    weapons.push_back(std::move(*w));
  }
  return Result::of(std::move(weapons));
}

}  // namespace

Loaded<std::vector<Weapon>> parseCatalogue(std::string_view text, const std::string& source,
                                           const PictureSet& pictures) {
  return readCatalogue(parseJson(text, source), source, pictures);
}

Loaded<std::vector<Weapon>> loadCatalogue(const std::filesystem::path& file, const PictureSet& pictures) {
  // The path also becomes the name that opens each message.
  return readCatalogue(readJsonFile(file), file.string(), pictures);
}

}  // namespace game
