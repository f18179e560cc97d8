/*
 * Feeds raw input to the arena parser; an error not starting with "arena.json" aborts.
 */
#include "game/data/ArenaData.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = game::parseArenaData(fuzz::text(data, size), "arena.json");
  fuzz::expectNamed(r.error, "arena.json");
  return fuzz::done();
}
