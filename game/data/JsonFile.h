#pragma once
// Reading a designer data file as JSON without letting an exception out.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Loaded.h"

namespace game {

// The error is "<file>: ..." when the file is missing or is not JSON.
Loaded<nlohmann::json> readJsonFile(const std::filesystem::path& file);
// Text already in memory; `source` names it in the message, which gives the line and column.
Loaded<nlohmann::json> parseJson(std::string_view text, const std::string& source);

// Keeps the first fault met while reading a document, as "<source>: <JSON path>: <what>". Each
// reader returns false once a fault is recorded and leaves `out` as it was.
struct JsonReader {
  std::string source;
  std::string error;

  bool fail(const std::string& where, const std::string& what);
  // obj[key], or null with the fault recorded when obj is no object or lacks the key.
  const nlohmann::json* member(const nlohmann::json& obj, const std::string& where, const char* key);
  // Whether an array holds at most `most` entries, recording the fault when not. Checked before
  // any entry is read, so a huge list is refused at once.
  bool within(const nlohmann::json& array, const std::string& path, size_t most);

  // A whole number from lo to hi: the value at `path` itself, or obj[key] under `where`.
  bool integer(const nlohmann::json& v, const std::string& path, int64_t lo, int64_t hi, int32_t& out);
  bool integer(const nlohmann::json& obj, const std::string& where, const char* key, int64_t lo, int64_t hi,
               int32_t& out);
  // A finite number from lo to hi.
  bool number(const nlohmann::json& obj, const std::string& where, const char* key, double lo, double hi,
              float& out);
  // A non-empty string; `what` names what it should be in the message ("a picture name").
  bool text(const nlohmann::json& obj, const std::string& where, const char* key, std::string& out,
            const char* what = "a non-empty string");
  // At most `most` whole numbers from lo to hi, each once when `distinct`.
  bool integers(const nlohmann::json& obj, const std::string& where, const char* key, int64_t lo, int64_t hi,
                bool distinct, size_t most, std::vector<int32_t>& out);
};

// "field "x" must be ..." style names of a JSON value's kind, for messages.
const char* jsonKindName(const nlohmann::json& v);

}  // namespace game
