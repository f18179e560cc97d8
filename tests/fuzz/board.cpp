/*
 * Feeds raw input to the board parser; an error not starting with "board.json" aborts.
 */
#include "game/data/BoardData.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = game::parseBoardData(fuzz::text(data, size), "board.json");
  fuzz::expectNamed(r.error, "board.json");
  return fuzz::done();
}
