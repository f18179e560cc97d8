#pragma once
// The shipped model, clip and effect files as the library reads them, for targets that swap one.
#include <filesystem>

#include "engine/render/ModelLibrary.h"
#include "tests/fuzz/FuzzInput.h"

namespace fuzz {

inline engine::ModelSources shippedModelSources() {
  engine::ModelSources src;
  const std::filesystem::path root(CHESTFALL_SOURCE_DATA_DIR);
  auto read = [&](const char* folder, std::map<std::string, std::string>& into) {
    for (const auto& f : std::filesystem::directory_iterator(root / folder))
      if (f.path().extension() == ".json")
        into[f.path().stem().string()] = dataFile(std::string(folder) + "/" + f.path().filename().string());
  };
  read("models", src.models);
  read("models/clips", src.clips);
  read("effects", src.effects);
  return src;
}

// An input must not make the library refuse the shipped files around it.
inline void expectOnlyNamed(const engine::ModelLibraryResult& r, const std::string& file) {
  for (const auto& e : r.errors) expectNamed(e, file);
}

}  // namespace fuzz
