#pragma once
// Reading a designer data file as JSON without letting an exception out.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

struct JsonFile {
  nlohmann::json doc;
  std::string error;  // "<file>: ..." when the file is missing or is not JSON; empty otherwise
  bool ok() const { return error.empty(); }

  static JsonFile read(const std::filesystem::path& file);
};

// "field "x" must be ..." style names of a JSON value's kind, for messages.
const char* jsonKindName(const nlohmann::json& v);

}  // namespace game
