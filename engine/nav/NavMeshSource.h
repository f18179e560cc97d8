#pragma once
// Marks its object's box as walkable floor or as an obstacle for the navigation mesh. The box is
// `center` and `size` in the object's own space, so it follows the object's world position, rotation
// and scale. The mesh reads sources when it is built (the first frame after a load, or on
// NavWorld::requestRebuild); moving one afterwards changes nothing until the next build.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshSource : public Component {
 public:
  enum class Kind { Walkable, Obstacle };

  NavMeshSource() = default;
  NavMeshSource(Kind k, Vec3 boxSize, Vec3 boxCenter = {}) : kind(k), center(boxCenter), size(boxSize) {}

  Kind kind = Kind::Walkable;
  Vec3 center{};
  Vec3 size = Vec3::one();

  // Bit 0 of the index selects the +x side, bit 1 the +y side, bit 2 the +z side.
  std::array<Vec3, 8> worldCorners() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
