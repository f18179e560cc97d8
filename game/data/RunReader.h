#pragma once
// Reads of the run's data files beyond JsonReader's: arrays and lists of template names.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/JsonFile.h"

namespace game {

struct RunReader : JsonReader {
  // No list of the run's files holds more.
  static constexpr size_t kMostEntries = 1000;

  // An array member of at most kMostEntries; null with the fault recorded otherwise.
  const nlohmann::json* array(const nlohmann::json& obj, const std::string& where, const char* key);
  bool texts(const nlohmann::json& obj, const std::string& where, const char* key, std::vector<std::string>& out);
};

}  // namespace game
