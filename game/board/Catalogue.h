#pragma once
// The weapon catalogue as the designer writes it (data/catalogue.json), checked entry by entry.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "game/board/PictureSet.h"
#include "game/board/Weapon.h"

namespace game {

// Every band must be present, up to armour grade 3 (id 24).
constexpr size_t kMinCatalogueEntries = 25;

struct CatalogueResult {
  std::vector<Weapon> weapons;  // indexed by weapon id; empty on error
  std::string error;            // "<file>: entry 3 (id 3): field "basePrice": ..." ; empty when fine
  bool ok() const { return error.empty(); }
};

// Never throws. Each entry carries its id, which must equal its place in the list; every picture
// key it names must be in `pictures`.
CatalogueResult loadCatalogue(const std::filesystem::path& file, const PictureSet& pictures);

}  // namespace game
