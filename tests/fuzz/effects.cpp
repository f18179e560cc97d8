/*
 * Loads a model library whose only source is one fuzzed effect, checking errors against
 * effects/fuzzed.json.
 */
#include "tests/fuzz/ModelSources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ModelSources src;
  src.effects["fuzzed"] = std::string(fuzz::text(data, size));
  fuzz::expectOnlyNamed(engine::loadModelLibrary(src), "effects/fuzzed.json");
  return fuzz::done();
}
