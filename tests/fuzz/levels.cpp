/*
 * Parses fuzzed levels against run data that is read once and kept, because the levels parser
 * takes it as an argument.
 */
#include "game/data/LevelsData.h"
#include "game/data/RunData.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const game::RunData run = game::parseRunData(fuzz::dataFile("run.json"), "run.json").data;
  auto r = game::parseLevelsData(fuzz::text(data, size), "levels.json", run);
  fuzz::expectNamed(r.error, "levels.json");
  return fuzz::done();
}
