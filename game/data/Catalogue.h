#pragma once
// The weapon catalogue as the designer writes it (data/catalogue.json), checked entry by entry.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Loaded.h"
#include "game/data/PictureSet.h"
#include "game/board/Weapon.h"

namespace game {

// Every band must be present, up to armour grade 3 (id 24).
constexpr size_t kMinCatalogueEntries = 25;
// Ids run from 0 to 9999, one entry each.
constexpr size_t kMaxCatalogueEntries = 10000;

// Never throws. The weapons come indexed by id; the error reads
// "<file>: entry 3 (id 3): field "basePrice": ...". Each entry carries its id, which must equal its
// place in the list; every picture key it names must be in `pictures`.
Loaded<std::vector<Weapon>> loadCatalogue(const std::filesystem::path& file, const PictureSet& pictures);
// Text already in memory; `source` names it in the messages.
Loaded<std::vector<Weapon>> parseCatalogue(std::string_view text, const std::string& source,
                                           const PictureSet& pictures);

}  // namespace game
