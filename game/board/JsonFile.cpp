/*
 * Turns a file or a text into a JSON document and reports failure as a message instead of an
 * exception. JsonFile::read checks the path, loads the bytes and hands them to parse, so both
 * routes give the same kind of result. JsonReader then serves code that walks the document and
 * needs one message for the first fault.
 */
#include "game/board/JsonFile.h"

#include <fstream>
#include <sstream>

namespace game {

JsonFile JsonFile::read(const std::filesystem::path& file) {
  JsonFile out;
  const std::string name = file.string();
  // The error_code overloads report file system trouble without throwing.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    out.error = name + ": no such file";
    return out;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    out.error = name + ": not a regular file";
    return out;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out.error = name + ": cannot open the file";
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    out.error = name + ": cannot read the file";
    return out;
  }
  return parse(text.str(), name);
}

JsonFile JsonFile::parse(std::string_view text, const std::string& source) {
  JsonFile out;
  try {
    out.doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
    std::string what = e.what();
    // The cut is made only when the text starts with the library's tag, so a "] " inside any other
    // message is left alone.
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    out.error = source + ": not valid JSON: " + what;
  }
  return out;
}

bool JsonReader::fail(const std::string& where, const std::string& what) {
  // Later faults are dropped, since they often follow from the first. An empty where leaves out
  // the path part.
  if (error.empty()) error = source + ": " + (where.empty() ? "" : where + ": ") + what;
  return false;
}

const nlohmann::json* JsonReader::member(const nlohmann::json& obj, const std::string& where, const char* key) {
  if (!obj.is_object()) return fail(where, "expected an object"), nullptr;
  auto it = obj.find(key);
  if (it == obj.end()) return fail(where, std::string("missing \"") + key + "\""), nullptr;
  // The pointer leads into obj itself, so it holds only while that document lives unchanged.
  return &*it;
}

const char* jsonKindName(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::discarded: return "nothing";
    // Signed, unsigned and floating-point numbers all end here.
    default: return "a number";
  }
}

}  // namespace game
