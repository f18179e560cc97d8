/*
 * Feeds fuzzed text to the economy parser and checks its error against the name economy.json.
 */
#include "game/data/EconomyData.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = game::parseEconomyData(fuzz::text(data, size), "economy.json");
  fuzz::expectNamed(r.error, "economy.json");
  return fuzz::done();
}
