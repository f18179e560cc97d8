/*
 * Loads a table of pictures, each with an icon name and a color, and looks them up by key. The
 * load checks shape first, then the two fields, then their spelling, and stops at the first fault
 * with a message naming the file and the picture. Entries read before a fault stay in the result,
 * so callers must look at error before using the set.
 */
#include "game/board/PictureSet.h"

#include "game/board/JsonFile.h"

namespace game {

namespace {

// Keys become file names of the generated pictures, icon names are the set's own names.
bool isKeyChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; }

bool isName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!isKeyChar(c)) return false;
  return true;
}

bool isHexColor(std::string_view s) {
  // The length is fixed at seven: "#1a2B3c" passes, while the short form "#fff" does not.
  if (s.size() != 7 || s[0] != '#') return false;
  for (char c : s.substr(1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

PictureSet::Result PictureSet::load(const std::filesystem::path& file) {
  Result out;
  out.set.source_ = file.string();
  JsonFile json = JsonFile::read(file);
  if (!json.ok()) {
    out.error = json.error;
    return out;
  }
  const std::string& name = out.set.source_;
  // An empty object is refused as well, so a successful load holds at least one picture.
  if (!json.doc.is_object() || json.doc.empty()) {
    out.error = name + ": must be an object mapping each picture key to {\"icon\", \"color\"}";
    return out;
  }
  for (const auto& [key, entry] : json.doc.items()) {
    const std::string where = name + ": picture \"" + key + "\"";
    if (!isName(key)) {
      out.error = where + ": the key may hold only a-z, 0-9, '_' and '-'";
      return out;
    }
    if (!entry.is_object()) {
      out.error = where + ": must be an object, not " + jsonKindName(entry);
      return out;
    }
    Picture p;
    // Both fields are proved to be present and strings here, which the unguarded reads after the
    // loop depend on.
    for (const char* field : {"icon", "color"}) {
      auto it = entry.find(field);
      if (it == entry.end()) {
        out.error = where + ": missing field \"" + field + "\"";
        return out;
      }
      if (!it->is_string()) {
        out.error = where + ": field \"" + field + "\" must be a string, not " + jsonKindName(*it);
        return out;
      }
    }
    p.icon = entry["icon"].get<std::string>();
    p.color = entry["color"].get<std::string>();
    if (!isName(p.icon)) {
      out.error = where + ": field \"icon\" must be a game-icons name such as \"pistol-gun\", not \"" + p.icon + "\"";
      return out;
    }
    if (!isHexColor(p.color)) {
      out.error = where + ": field \"color\" must be \"#rrggbb\", not \"" + p.color + "\"";
      return out;
    }
    out.set.pictures_.emplace(key, std::move(p));
  }
  return out;
}

const Picture* PictureSet::find(std::string_view key) const {
  auto it = pictures_.find(key);
  // The pointer leads into the set's own storage, so it must not outlive the set.
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace game
