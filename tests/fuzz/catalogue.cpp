/*
 * Fuzzes the catalogue parser against one picture set, parsed once and kept between inputs, and
 * aborts when an accepted catalogue holds fewer than kMinCatalogueEntries entries.
 */
#include "game/data/Catalogue.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const game::PictureSet pictures =
      game::PictureSet::parse(fuzz::dataFile("pictures.json"), "pictures.json").data;
  auto r = game::parseCatalogue(fuzz::text(data, size), "catalogue.json", pictures);
  fuzz::expectNamed(r.error, "catalogue.json");
  if (r.ok() && r.data.size() < game::kMinCatalogueEntries) std::abort();
  return fuzz::done();
}
