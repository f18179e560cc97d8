#include "game/data/DesignerData.h"

#include "game/data/Catalogue.h"

namespace game {

namespace {

using Result = Loaded<DesignerData>;

Result load(const std::filesystem::path& dataDir) {
  Loaded<PictureSet> pictures = PictureSet::load(dataDir / "pictures.json");
  if (!pictures.ok()) return Result::failed(pictures.error);
  Loaded<std::vector<Weapon>> catalogue = loadCatalogue(dataDir / "catalogue.json", pictures.data);
  if (!catalogue.ok()) return Result::failed(catalogue.error);
  return Result::of({std::move(pictures.data), std::move(catalogue.data)});
}

}  // namespace

Result loadDesignerData(const std::filesystem::path& dataDir) {
  try {
    return load(dataDir);
  } catch (const std::exception& e) {
    // Only running out of memory should get here; the readers report every fault of the data.
    return Result::failed(dataDir.string() + ": cannot read the designer data: " + e.what());
  }
}

}  // namespace game
