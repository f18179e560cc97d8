/*
 * Keeps one process-wide table of 32 layer names, where an empty string marks a free index.
 * Lookups scan it, and both define overloads refuse to overwrite a name already there.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Filled on the first call, so it is ready even for callers that run during static initialisation.
std::array<std::string, LayerMask::kCount>& names() {
  static std::array<std::string, LayerMask::kCount> table = [] {
    std::array<std::string, LayerMask::kCount> t;
    t[LayerMask::kDefault] = "Default";
    t[LayerMask::kTransparentFX] = "TransparentFX";
    t[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
    t[LayerMask::kWater] = "Water";
    t[LayerMask::kUI] = "UI";
    return t;
  }();
  return table;
}

}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed slot, index 3.
  if (name.empty()) return -1;
  auto& t = names();
  for (int i = 0; i < kCount; ++i)
    if (t[i] == name) return i;
  return -1;
}

std::string LayerMask::layerToName(int index) {
  return index >= 0 && index < kCount ? names()[index] : std::string();
}

int LayerMask::define(std::string_view name) {
  if (name.empty()) return -1;
  // Defining a known name again returns its index, built-in ones included, so callers need not
  // check first.
  if (int i = nameToLayer(name); i >= 0) return i;
  auto& t = names();
  for (int i = kFirstFree; i < kCount; ++i)
    if (t[i].empty()) {
      t[i] = std::string(name);
      return i;
    }
  log().error("no free physics layer for \"" + std::string(name) + "\"");
  return -1;
}

bool LayerMask::define(std::string_view name, int index) {
  const std::string n(name);
  auto& t = names();
  if (name.empty() || index < kFirstFree || index >= kCount) {
    log().error("cannot name physics layer " + std::to_string(index) + " \"" + n + "\"");
    return false;
  }
  // Must come before the next test, which would reject the repeat as taken.
  if (t[index] == name) return true;
  if (!t[index].empty() || nameToLayer(name) >= 0) {
    log().error("physics layer " + std::to_string(index) + " \"" + n + "\": the index or the name is taken");
    return false;
  }
  t[index] = n;
  return true;
}

uint32_t LayerMask::bitOf(std::string_view name) {
  int i = nameToLayer(name);
  if (i < 0) {
    log().warning("unknown physics layer \"" + std::string(name) + "\"");
    return 0;
  }
  return 1u << i;
}

}  // namespace engine
