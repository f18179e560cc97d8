#pragma once
// Reading a designer data file as JSON without letting an exception out.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

struct JsonFile {
  nlohmann::json doc;
  std::string error;  // "<file>: ..." when the file is missing or is not JSON; empty otherwise
  bool ok() const { return error.empty(); }

  static JsonFile read(const std::filesystem::path& file);
  // Text already in memory; `source` names it in the message, which gives the line and column.
  static JsonFile parse(std::string_view text, const std::string& source);
};

// Keeps the first fault met while reading a document, as "<source>: <JSON path>: <what>".
struct JsonReader {
  std::string source;
  std::string error;

  bool fail(const std::string& where, const std::string& what);
  // obj[key], or null with the fault recorded when obj is no object or lacks the key.
  const nlohmann::json* member(const nlohmann::json& obj, const std::string& where, const char* key);
};

// "field "x" must be ..." style names of a JSON value's kind, for messages.
const char* jsonKindName(const nlohmann::json& v);

}  // namespace game
