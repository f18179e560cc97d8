#include "game/data/ToysData.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = game::parseToysData(fuzz::text(data, size), "toys.json");
  fuzz::expectNamed(r.error, "toys.json");
  return fuzz::done();
}
