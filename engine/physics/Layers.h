#pragma once
// Named physics layers (0..31) and masks of them for queries.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  // The engine's own indices. The game names the rest: at an index of its choice, or at the next
  // free one from kFirstFree.
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  static constexpr int kFirstFree = 8;
  static constexpr int kCount = 32;

  uint32_t bits = 0;

  static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask none() { return {0}; }
  // What ray and sweep queries see unless told otherwise: everything but "Ignore Raycast".
  static constexpr LayerMask defaultRaycast() { return {~(1u << kIgnoreRaycast)}; }
  static constexpr LayerMask layer(int index) {
    return {index >= 0 && index < kCount ? 1u << index : 0u};
  }
  // The mask of the named layers; an unknown name adds nothing and is logged.
  template <class... Names>
  static LayerMask get(Names... names) {
    LayerMask m;
    ((m.bits |= bitOf(std::string_view(names))), ...);
    return m;
  }

  // Index of a name, or -1.
  static int nameToLayer(std::string_view name);
  // Name of an index, or "" when it has none.
  static std::string layerToName(int index);
  // Names a new layer (or returns the index it already has); -1 when all 32 are taken or the name is empty.
  static int define(std::string_view name);
  // Names the layer at `index`, from kFirstFree up; false (and logged) when the index is out of that
  // range or another name holds it, or the name is empty or already at another index. Naming a
  // layer again where it is changes nothing.
  static bool define(std::string_view name, int index);

  constexpr bool contains(int index) const { return (bits & layer(index).bits) != 0; }
  constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr bool operator==(const LayerMask&) const = default;

 private:
  static uint32_t bitOf(std::string_view name);
};

}  // namespace engine
