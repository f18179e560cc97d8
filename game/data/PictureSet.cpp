/*
 * Builds the map from picture key to icon and colour, accepting a document only when its entries
 * all pass. load() and parse() differ only in where the JSON comes from; read() does the checking
 * for both. It tests the size of the document first, then key, kind, fields and field contents of
 * an entry, and returns at the first fault, so a partly filled set never leaves it. find() then
 * serves lookups by key.
 */
#include "game/data/PictureSet.h"

#include "game/data/JsonFile.h"

namespace game {

namespace {

// Keys become file names of the generated pictures, icon names are the set's own names.
bool isKeyChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; }

// Upper case, dots, slashes and spaces are refused, so a key used as a file name cannot contain a
// path.
bool isName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!isKeyChar(c)) return false;
  return true;
}

bool isHexColor(std::string_view s) {
  // The length test comes first, so s[0] exists. "#1a2B3c" passes, the short form "#fff" does not.
  if (s.size() != 7 || s[0] != '#') return false;
  for (char c : s.substr(1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

Loaded<PictureSet> PictureSet::load(const std::filesystem::path& file) {
  return read(readJsonFile(file), file.string());
}

Loaded<PictureSet> PictureSet::parse(std::string_view text, const std::string& source) {
  return read(parseJson(text, source), source);
}

Loaded<PictureSet> PictureSet::read(const Loaded<nlohmann::json>& json, const std::string& name) {
  using Result = Loaded<PictureSet>;
  if (!json.ok()) return Result::failed(json.error);
  if (!json.data.is_object() || json.data.empty())
    return Result::failed(name + ": must be an object mapping each picture key to {\"icon\", \"color\"}");
  if (json.data.size() > kMaxPictures)
    return Result::failed(name + ": holds " + std::to_string(json.data.size()) + " pictures, at most " +
                          std::to_string(kMaxPictures));
  Result out;
  out.data.source_ = name;
  // The parser has already merged repeated keys, keeping the last value, so emplace below does not
  // meet a key twice.
  for (const auto& [key, entry] : json.data.items()) {
    const std::string where = name + ": picture \"" + key + "\"";
    if (!isName(key))
      return Result::failed(where + ": the key may hold only a-z, 0-9, '_' and '-'");
    if (!entry.is_object())
      return Result::failed(where + ": must be an object, not " + jsonKindName(entry));
    Picture p;
    // Both fields are proved to be present strings before either is read: operator[] on a const
    // object requires the key to exist. Other fields are ignored.
    for (const char* field : {"icon", "color"}) {
      auto it = entry.find(field);
      if (it == entry.end())
        return Result::failed(where + ": missing field \"" + field + "\"");
      if (!it->is_string())
        return Result::failed(where + ": field \"" + field + "\" must be a string, not " + jsonKindName(*it));
    }
    p.icon = entry["icon"].get<std::string>();
    p.color = entry["color"].get<std::string>();
    if (!isName(p.icon))
      return Result::failed(where + ": field \"icon\" must be a game-icons name such as \"pistol-gun\", not \"" + p.icon + "\"");
    if (!isHexColor(p.color))
      return Result::failed(where + ": field \"color\" must be \"#rrggbb\", not \"" + p.color + "\"");
    out.data.pictures_.emplace(key, std::move(p));
  }
  return out;
}

const Picture* PictureSet::find(std::string_view key) const {
  // The map's transparent comparison takes the string_view directly, without building a
  // std::string.
  auto it = pictures_.find(key);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace game
