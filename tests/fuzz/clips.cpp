#include <nlohmann/json.hpp>

#include "tests/fuzz/ModelSources.h"

namespace {

// The small zombie's parts by name and nesting alone: its clips bind to the same names, and building
// the full meshes for every input would slow the run fourfold.
nlohmann::json bare(const nlohmann::json& parts) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& p : parts) {
    nlohmann::json b = {{"name", p["name"]}};
    if (p.contains("children")) b["children"] = bare(p["children"]);
    out.push_back(b);
  }
  return out;
}

std::string skeleton() {
  const auto model = nlohmann::json::parse(fuzz::dataFile("models/zombie_small.json"));
  return nlohmann::json{{"clips", "zombie_small"}, {"parts", bare(model["parts"])}}.dump();
}

}  // namespace

// A fuzzed clip set in place of the small zombie's, bound to its parts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string model = skeleton();
  engine::ModelSources src;
  src.models["zombie_small"] = model;
  src.clips["zombie_small"] = std::string(fuzz::text(data, size));
  fuzz::expectOnlyNamed(engine::loadModelLibrary(src), "models/");
  return fuzz::done();
}
