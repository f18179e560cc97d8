/*
 * Reads JSON text and pulls checked values out of it, turning faults into messages instead of
 * exceptions. A file is loaded whole and goes through the same parser as text in memory. The typed
 * readers then look a key up with member(), check kind before range, and write `out` as their last
 * step. They share one error string that holds the first fault, so a caller may go on reading
 * after a failure and test the error at the end.
 */
#include "game/data/JsonFile.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace game {

using Json = Loaded<nlohmann::json>;

Json readJsonFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  // The error_code overloads do not throw; a path that cannot be examined counts as absent.
  if (!std::filesystem::exists(file, ec)) return Json::failed(name + ": no such file");
  if (!std::filesystem::is_regular_file(file, ec)) return Json::failed(name + ": not a regular file");
  std::ifstream in(file, std::ios::binary);
  if (!in) return Json::failed(name + ": cannot open the file");
  std::ostringstream text;
  // An empty file sets the fail bit on `text`, not on `in`, so it reaches the parser and is
  // refused there as invalid JSON.
  text << in.rdbuf();
  if (in.bad()) return Json::failed(name + ": cannot read the file");
  return parseJson(text.str(), name);
}

Json parseJson(std::string_view text, const std::string& source) {
  try {
    return Json::of(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
    std::string what = e.what();
    // rfind with position 0 tests only whether the message starts with the prefix.
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    return Json::failed(source + ": not valid JSON: " + what);
  }
}

// Returns false even when an earlier fault is kept, so a reader can end with `return fail(...)`.
// An empty `where` stands for the document root and is left out of the message.
bool JsonReader::fail(const std::string& where, const std::string& what) {
  if (error.empty()) error = source + ": " + (where.empty() ? "" : where + ": ") + what;
  return false;
}

const nlohmann::json* JsonReader::member(const nlohmann::json& obj, const std::string& where, const char* key) {
  if (!obj.is_object()) return fail(where, "expected an object"), nullptr;
  auto it = obj.find(key);
  if (it == obj.end()) return fail(where, std::string("missing \"") + key + "\""), nullptr;
  // Points into the caller's document, so it is valid only while that document lives unchanged. A
  // key whose value is JSON null still gives a non-null pointer; the kind checks of the typed
  // readers refuse it.
  return &*it;
}

bool JsonReader::within(const nlohmann::json& array, const std::string& path, size_t most) {
  if (array.size() <= most) return true;
  return fail(path, std::to_string(array.size()) + " entries, at most " + std::to_string(most));
}

// `lo` and `hi` must lie within int32_t, since the final cast relies on the range check. The kind
// check goes by how the number was written: 3.0 is a floating-point value and is refused.
bool JsonReader::integer(const nlohmann::json& v, const std::string& path, int64_t lo, int64_t hi, int32_t& out) {
  const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
  if (!v.is_number_integer())
    return fail(path, "expected a whole number from " + range + ", found " + jsonKindName(v));
  // The parser stores non-negative integers as unsigned. Clamping keeps a huge one from turning
  // negative in the cast: 18446744073709551615 becomes 9223372036854775807, still above an int32_t
  // limit.
  const int64_t n = v.is_number_unsigned()
                        ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                        : v.get<int64_t>();
  if (n < lo || n > hi) return fail(path, std::to_string(n) + " is outside " + range);
  out = static_cast<int32_t>(n);
  return true;
}

bool JsonReader::integer(const nlohmann::json& obj, const std::string& where, const char* key, int64_t lo,
                         int64_t hi, int32_t& out) {
  const nlohmann::json* v = member(obj, where, key);
  return v && integer(*v, where + "/" + key, lo, hi, out);
}

bool JsonReader::number(const nlohmann::json& obj, const std::string& where, const char* key, double lo, double hi,
                        float& out) {
  const nlohmann::json* v = member(obj, where, key);
  if (!v) return false;
  const std::string path = where + "/" + key;
  if (!v->is_number()) return fail(path, std::string("expected a number, found ") + jsonKindName(*v));
  const double d = v->get<double>();
  // The range is tested in double, before rounding to float. Printing the bounds through json
  // gives 0.1 where std::to_string would give 0.100000.
  if (!std::isfinite(d) || d < lo || d > hi)
    return fail(path, v->dump() + " is outside " + nlohmann::json(lo).dump() + " to " + nlohmann::json(hi).dump());
  out = static_cast<float>(d);
  return true;
}

bool JsonReader::text(const nlohmann::json& obj, const std::string& where, const char* key, std::string& out,
                      const char* what) {
  const nlohmann::json* v = member(obj, where, key);
  if (!v) return false;
  // The kind test must come first, because get_ref throws on a value that is not a string.
  if (!v->is_string() || v->get_ref<const std::string&>().empty())
    return fail(where + "/" + key, std::string("expected ") + what + ", found " +
                                       (v->is_string() ? "an empty string" : jsonKindName(*v)));
  out = v->get<std::string>();
  return true;
}

bool JsonReader::integers(const nlohmann::json& obj, const std::string& where, const char* key, int64_t lo,
                          int64_t hi, bool distinct, size_t most, std::vector<int32_t>& out) {
  const nlohmann::json* v = member(obj, where, key);
  if (!v) return false;
  const std::string path = where + "/" + key;
  if (!v->is_array()) return fail(path, "expected an array of whole numbers");
  if (!within(*v, path, most)) return false;
  // Collected apart from `out`, so a fault halfway leaves the caller's list whole.
  std::vector<int32_t> values;
  values.reserve(v->size());
  std::unordered_set<int32_t> seen;
  for (size_t i = 0; i < v->size(); ++i) {
    int32_t n = 0;
    if (!integer((*v)[i], path + "/" + std::to_string(i), lo, hi, n)) return false;
    // insert reports false for a value already seen: [4, 7, 4] fails at index 2 with "4 appears
    // twice".
    if (distinct && !seen.insert(n).second)
      return fail(path + "/" + std::to_string(i), std::to_string(n) + " appears twice");
    values.push_back(n);
  }
  out = std::move(values);
  return true;
}

const char* jsonKindName(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::discarded: return "nothing";
    // The signed, unsigned and floating-point kinds share this name.
    default: return "a number";
  }
}

}  // namespace game
