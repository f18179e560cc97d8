/*
 * Parses a fuzzed picture set and aborts if one is accepted with more than kMaxPictures pictures.
 */
#include "game/data/PictureSet.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = game::PictureSet::parse(fuzz::text(data, size), "pictures.json");
  fuzz::expectNamed(r.error, "pictures.json");
  if (r.ok() && r.data.pictures().size() > game::PictureSet::kMaxPictures) std::abort();
  return fuzz::done();
}
