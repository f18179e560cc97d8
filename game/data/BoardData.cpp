/*
 * Turns board JSON into a checked BoardData. The parse and load functions share readBoardData,
 * which runs read over slots, templates, piece and spawner in that order and stops at the first
 * fault. On failure the partly filled data is dropped and only the message is returned. The
 * picture names are not read from the document and keep their defaults.
 */
#include "game/data/BoardData.h"

#include <set>

#include <nlohmann/json.hpp>

#include "game/data/JsonFile.h"
#include "game/board/Weapon.h"

namespace game {

namespace {

using nlohmann::json;

// The order must match BoardData::templateIds, because read stores each id under the index of its
// name here. Swapping two names would give their templates each other's ids.
constexpr const char* kTemplateNames[] = {"weaponPrefab",   "weaponPrefab2",   "weaponPrefab3",
                                          "patronPrefab",   "patronPrefab2",   "patronPrefab3",
                                          "medicinePrefab", "medicinePrefab2", "medicinePrefab3",
                                          "armorPrefab",    "armorPrefab2",    "armorPrefab3"};

// Keys the rest of the game writes; a slot under one of these names would overwrite them.
constexpr std::string_view kTakenKeys[] = {
    "COINS",          "BLUE_GEMS",        "CURRENT_LEVEL",    "CURRENT_XP",      "BEST_WEAPON",
    "SELECTED_WEAPON", "UPGRADE_BETTER_WEAPONS", "UPGRADE_FASTER_CHESTS", "FIRST_LOGIN_TIME",
    "OLD_LOGIN_TIME", "levelShooterGame", "levelAnalyst",     "CheckpointsCaunt", "PATRON CAUNT"};

// These are the gaps between the weapon, patron, medicine and armor bands, which a plain range
// check up to kLast would let through.
bool isMadeId(int32_t id) { return id != 13 && id != 17 && id != 21; }

// Slot names double as store keys and as parts of object paths, so most of the checks here guard
// the name against clashes.
bool readSlots(JsonReader& r, const json& doc, BoardData& out) {
  const json* slots = r.member(doc, "", "slots");
  if (!slots) return false;
  if (!slots->is_array() || slots->empty())
    return r.fail("/slots", "expected a non-empty array of slots");
  // 4 columns by 5 rows make 20 slots; fewer are accepted, but not none.
  const size_t most = BoardData::kColumns * BoardData::kRows;
  if (slots->size() > most)
    return r.fail("/slots", std::to_string(slots->size()) + " slots, the board holds " + std::to_string(most));
  std::set<std::string> seen;
  for (size_t i = 0; i < slots->size(); ++i) {
    std::string where = "/slots/" + std::to_string(i);
    BoardData::Slot s;
    if (!r.text((*slots)[i], where, "name", s.name)) return false;
    if (s.name.find('/') != std::string::npos)
      return r.fail(where + "/name", "\"" + s.name + "\" holds \"/\", which object paths use");
    for (std::string_view taken : kTakenKeys)
      if (s.name == taken) return r.fail(where + "/name", "\"" + s.name + "\" is a key the game already keeps");
    // rfind with position 0 matches only at the start: "WEAPON_LEVEL3" is refused,
    // "MY_WEAPON_LEVEL" is not.
    if (s.name.rfind("WEAPON_LEVEL", 0) == 0)
      return r.fail(where + "/name", "\"" + s.name + "\" could be a type-level key");
    // insert reports false in second when the name is already in the set, so this both tests and
    // remembers it.
    if (!seen.insert(s.name).second) return r.fail(where + "/name", "\"" + s.name + "\" names two slots");
    if (!r.integer((*slots)[i], where, "levelToUnlock", 1, INT32_MAX, s.levelToUnlock)) return false;
    out.slots.push_back(std::move(s));
  }
  return true;
}

bool readPiece(JsonReader& r, const json& obj, const std::string& where, PieceDefinition& out) {
  // Fields are read in this order and the first bad one ends the chain with its message.
  return r.number(obj, where, "timeToProduceCoins", 0.1, 3600, out.timeToProduceCoins) &&
         r.number(obj, where, "unpackedStartScale", 0.01, 1, out.unpackedStartScale) &&
         r.number(obj, where, "chestOpenEffectSeconds", 0, 10, out.chestOpenEffectSeconds) &&
         r.integer(obj, where, "chestOpenEffectBurst", 0, 1000, out.chestOpenEffectBurst);
}

bool read(JsonReader& r, const json& doc, BoardData& out) {
  if (!doc.is_object()) return r.fail("", "expected an object");
  if (!readSlots(r, doc, out)) return false;
  const json* templates = r.member(doc, "", "templates");
  if (!templates) return false;
  for (size_t i = 0; i < std::size(kTemplateNames); ++i) {
    int32_t id = 0;
    // The range ends at the catalogue's last required id: 24 is accepted, 25 refused. The gaps
    // inside the range are left to isMadeId.
    if (!r.integer(*templates, "/templates", kTemplateNames[i], 0, weapon_ids::kLast, id)) return false;
    if (!isMadeId(id))
      return r.fail(std::string("/templates/") + kTemplateNames[i], std::to_string(id) + " lies between the bands");
    // templateIds starts with twelve defaults, one per template name, so the index has an element
    // to replace.
    out.templateIds[i] = id;
  }
  const json* piece = r.member(doc, "", "piece");
  if (!piece || !readPiece(r, *piece, "/piece", out.piece)) return false;
  const json* spawner = r.member(doc, "", "spawner");
  if (!spawner) return false;
  // At 0.5 s or less the countdown would restart every frame.
  if (!r.number(*spawner, "/spawner", "timeToSpawnNewChest", 1, 3600, out.timeToSpawnNewChest)) return false;
  return true;
}

Loaded<BoardData> readBoardData(const Loaded<json>& file, const std::string& source) {
  if (!file.ok()) return Loaded<BoardData>::failed(file.error);
  JsonReader r{source, {}};
  BoardData data;
  try {
    if (read(r, file.data, data)) return Loaded<BoardData>::of(std::move(data));
  } catch (const std::exception& e) {  // every value is checked before use; this is the last guard
    // Turns an exception from reading into an ordinary failed result, so that callers have one
    // kind of failure to handle.
    r.fail("", std::string("cannot be read: ") + e.what());
  }
  return Loaded<BoardData>::failed(r.error);
}

}  // namespace

Loaded<BoardData> parseBoardData(std::string_view text, const std::string& source) {
  return readBoardData(parseJson(text, source), source);
}

Loaded<BoardData> loadBoardData(const std::filesystem::path& file) {
  return readBoardData(readJsonFile(file), file.string());
}

}  // namespace game
