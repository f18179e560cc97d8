#pragma once
// Turns boxes of walkable floor and obstacles into a Detour navigation mesh (one solo tile).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavSettings.h"

class dtNavMesh;

namespace engine {

struct NavBox {
  std::array<Vec3, 8> corners;  // bit 0 of the index: +x side, bit 1: +y, bit 2: +z
  bool walkable = true;
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBuildResult {
  NavMeshPtr mesh;  // null when nothing could be built
  int polyCount = 0;
  float cellSize = 0;  // as used, after any coarsening for a large level
  std::string error;   // why there is no mesh
};

NavBuildResult buildNavMesh(const std::vector<NavBox>& boxes, const NavSettings& settings);

}  // namespace engine
