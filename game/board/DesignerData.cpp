#include "game/board/DesignerData.h"

#include "game/board/Catalogue.h"

namespace game {

namespace {

DesignerDataResult load(const std::filesystem::path& dataDir) {
  DesignerDataResult out;
  PictureSet::Result pictures = PictureSet::load(dataDir / "pictures.json");
  if (!pictures.ok()) {
    out.error = pictures.error;
    return out;
  }
  CatalogueResult catalogue = loadCatalogue(dataDir / "catalogue.json", pictures.set);
  if (!catalogue.ok()) {
    out.error = catalogue.error;
    return out;
  }
  out.data.pictures = std::move(pictures.set);
  out.data.weapons = std::move(catalogue.weapons);
  return out;
}

}  // namespace

DesignerDataResult loadDesignerData(const std::filesystem::path& dataDir) {
  try {
    return load(dataDir);
  } catch (const std::exception& e) {
    // Only running out of memory should get here; the readers report every fault of the data.
    DesignerDataResult out;
    out.error = dataDir.string() + ": cannot read the designer data: " + e.what();
    return out;
  }
}

}  // namespace game
