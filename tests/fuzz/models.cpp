#include "tests/fuzz/ModelSources.h"

// A fuzzed model beside the shipped clip sets, which it may name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::ModelSources shipped = fuzz::shippedModelSources();
  engine::ModelSources src;
  const std::string input(fuzz::text(data, size));
  // Only the sets it names: reading all seven for every input would slow the run a hundredfold.
  for (const auto& [name, text] : shipped.clips)
    if (input.find(name) != std::string::npos) src.clips[name] = text;
  src.models["fuzzed"] = input;
  fuzz::expectOnlyNamed(engine::loadModelLibrary(src), "models/fuzzed.json");
  return fuzz::done();
}
