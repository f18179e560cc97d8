/*
 * Feeds fuzzed text to the run parser and checks its error against run.json.
 */
#include "game/data/RunData.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = game::parseRunData(fuzz::text(data, size), "run.json");
  fuzz::expectNamed(r.error, "run.json");
  return fuzz::done();
}
