/*
 * Adds array and text-list reads to JsonReader, reporting faults by JSON path; texts gets its
 * list, and with it the size limit, through array.
 */
#include "game/data/RunReader.h"

namespace game {

using nlohmann::json;

const json* RunReader::array(const json& obj, const std::string& where, const char* key) {
  const json* v = member(obj, where, key);
  if (!v) return nullptr;
  std::string path = where + "/" + key;
  if (!v->is_array()) return fail(path, std::string("expected an array, found ") + jsonKindName(*v)), nullptr;
  return within(*v, path, kMostEntries) ? v : nullptr;
}

// Appends to out without clearing it, and entries read before a fault stay there; an empty string
// counts as a fault.
bool RunReader::texts(const json& obj, const std::string& where, const char* key, std::vector<std::string>& out) {
  const json* a = array(obj, where, key);
  if (!a) return false;
  for (size_t i = 0; i < a->size(); ++i) {
    const json& e = (*a)[i];
    if (!e.is_string() || e.get<std::string>().empty())
      return fail(where + "/" + key + "/" + std::to_string(i),
                  std::string("expected a template name, found ") + jsonKindName(e));
    out.push_back(e.get<std::string>());
  }
  return true;
}

}  // namespace game
