#pragma once
// The numbers a navigation mesh is built with, in world units (metres, degrees).
#include "engine/core/Math.h"

namespace engine {

struct NavSettings {
  // Voxel size of the build: finer follows edges closer and costs more memory and time.
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  // The agent the mesh is carved for: it keeps `agentRadius` from walls and obstacles, needs
  // `agentHeight` of head room, steps up `agentClimb` and walks up slopes to `maxSlope`.
  float agentRadius = 0.5f;
  float agentHeight = 2.f;
  float agentClimb = 0.4f;
  float maxSlope = 45.f;
  // Walkable islands smaller than this (m²) are dropped; tops of small crates are not floor.
  float minRegionArea = 2.f;
  // A huge level coarsens the cells instead of allocating a huge grid.
  int maxGridCells = 4 * 1024 * 1024;
  // The crowd: how many agents walk at once and the widest of them.
  int maxAgents = 128;
  float maxAgentRadius = 2.f;
  // Half size of the box searched around a destination, a warp or a new agent for the mesh.
  Vec3 searchExtents{2.f, 4.f, 2.f};
};

}  // namespace engine
