#pragma once
// Typed reads of the run's data files on top of JsonReader: each names the JSON path it refuses.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/JsonFile.h"

namespace game {

struct RunReader : JsonReader {
  bool integer(const nlohmann::json& obj, const std::string& where, const char* key, int64_t lo, int64_t hi,
               int32_t& out);
  bool number(const nlohmann::json& obj, const std::string& where, const char* key, double lo, double hi,
              float& out);
  bool text(const nlohmann::json& obj, const std::string& where, const char* key, std::string& out);
  // An array member; null with the fault recorded when it is missing or no array.
  const nlohmann::json* array(const nlohmann::json& obj, const std::string& where, const char* key);
  bool texts(const nlohmann::json& obj, const std::string& where, const char* key, std::vector<std::string>& out);
};

}  // namespace game
