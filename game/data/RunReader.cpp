#include "game/data/RunReader.h"

#include <cmath>

namespace game {

using nlohmann::json;

bool RunReader::integer(const json& obj, const std::string& where, const char* key, int64_t lo, int64_t hi,
                        int32_t& out) {
  const json* v = member(obj, where, key);
  if (!v) return false;
  std::string path = where + "/" + key;
  if (!v->is_number_integer()) return fail(path, std::string("expected a whole number, found ") + jsonKindName(*v));
  if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(hi))
    return fail(path, v->dump() + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
  int64_t n = v->get<int64_t>();
  if (n < lo || n > hi)
    return fail(path, std::to_string(n) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
  out = static_cast<int32_t>(n);
  return true;
}

bool RunReader::number(const json& obj, const std::string& where, const char* key, double lo, double hi,
                       float& out) {
  const json* v = member(obj, where, key);
  if (!v) return false;
  std::string path = where + "/" + key;
  if (!v->is_number()) return fail(path, std::string("expected a number, found ") + jsonKindName(*v));
  double d = v->get<double>();
  if (!std::isfinite(d) || d < lo || d > hi)
    return fail(path, v->dump() + " is outside " + json(lo).dump() + " to " + json(hi).dump());
  out = static_cast<float>(d);
  return true;
}

bool RunReader::text(const json& obj, const std::string& where, const char* key, std::string& out) {
  const json* v = member(obj, where, key);
  if (!v) return false;
  if (!v->is_string() || v->get<std::string>().empty())
    return fail(where + "/" + key, std::string("expected a non-empty string, found ") + jsonKindName(*v));
  out = v->get<std::string>();
  return true;
}

const json* RunReader::array(const json& obj, const std::string& where, const char* key) {
  const json* v = member(obj, where, key);
  if (!v) return nullptr;
  if (!v->is_array()) return fail(where + "/" + key, std::string("expected an array, found ") + jsonKindName(*v)), nullptr;
  return v;
}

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
