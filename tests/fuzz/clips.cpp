#include "tests/fuzz/ModelSources.h"

// A fuzzed clip set in place of the small zombie's, bound to its shipped model.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::ModelSources shipped = fuzz::shippedModelSources();
  engine::ModelSources src;
  src.models["zombie_small"] = shipped.models.at("zombie_small");
  src.clips["zombie_small"] = std::string(fuzz::text(data, size));
  fuzz::expectOnlyNamed(engine::loadModelLibrary(src), "models/");
  return fuzz::done();
}
