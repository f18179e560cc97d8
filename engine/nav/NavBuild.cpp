/*
 * Turns boxes into a navigation mesh by running Recast's voxel pipeline and packing its output as
 * one Detour tile. Floors and obstacles are collected as two triangle sets, because floors are
 * rasterized and filtered first and obstacles are stamped into the same heightfield afterwards.
 * The heightfield is then compacted, eroded by the agent radius, split into regions, traced into
 * contours and meshed, each stage reading what an earlier one left. A stage that fails returns at
 * once with an error text and a null mesh, and the owning pointers release whatever had been
 * built.
 */
#include "engine/nav/NavBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

void NavMeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }

namespace {

constexpr unsigned short kWalkFlag = 1;  // Detour's default filter skips polygons with no flag

// Recast reports its own failures through the context; pass errors on to our log.
class BuildContext : public rcContext {
 public:
  // Messages are kept on so that doLog gets called; timers are off because nothing here reads
  // them.
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  // Warnings and progress messages are dropped here. The text is built from the pointer and the
  // given length.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) engine::log().error("navigation: " + std::string(msg, static_cast<size_t>(len)));
  }
};

// Recast objects come from its own allocator, so each kind must go back through its matching free
// function rather than plain delete.
struct HeightfieldDel {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDel {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDel {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDel {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDel {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Flat arrays in the layout Recast takes: three floats per vertex, three indices per triangle and
// one area id per triangle. addBox leaves the areas empty; buildNavMesh sizes them once the
// triangle count is final.
struct Triangles {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
};

// Twelve triangles per box, wound so each face's normal points out of the box (Recast reads the
// slope of a triangle from its winding).
void addBox(const NavBox& box, Triangles& out) {
  // Indices must skip the vertices of boxes added earlier: the third box in a set starts at vertex
  // 16.
  int base = static_cast<int>(out.verts.size() / 3);
  Vec3 centre{};
  for (const Vec3& c : box.corners) {
    out.verts.insert(out.verts.end(), {c.x, c.y, c.z});
    centre += c * 0.125f;
  }
  for (int axis = 0; axis < 3; ++axis) {
    // u and v are the corner-index bits of the two axes that span the face. For axis 0 they are 2
    // and 4, so the +x side (fixed = 1) has the corners 1, 3, 7, 5, a loop around the face.
    int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
    for (int side = 0; side < 2; ++side) {
      int fixed = side ? (1 << axis) : 0;
      int q[4] = {fixed, fixed | u, fixed | u | v, fixed | v};
      Vec3 a = box.corners[static_cast<size_t>(q[0])], b = box.corners[static_cast<size_t>(q[1])],
           c = box.corners[static_cast<size_t>(q[2])], d = box.corners[static_cast<size_t>(q[3])];
      Vec3 faceCentre = (a + b + c + d) * 0.25f;
      // The raw loop faces the same way on both sides of an axis, so one of the two must be
      // reversed; a mirroring scale changes which one. Testing against the box centre handles both
      // cases. Swapping the second and fourth corner reverses both triangles. A floor whose top
      // faced down would not count as walkable.
      if (dot(cross(b - a, c - a), faceCentre - centre) < 0) std::swap(q[1], q[3]);
      out.tris.insert(out.tris.end(), {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
    }
  }
}

}  // namespace

// The mesh is set only at the very end, so a non-null mesh means that every stage succeeded.
// cellSize is filled in earlier and can be present in a failed result.
NavBuildResult buildNavMesh(const std::vector<NavBox>& boxes, const NavSettings& s) {
  NavBuildResult result;
  Triangles walk, block;
  float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
  float bmax[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                   std::numeric_limits<float>::lowest()};
  for (const NavBox& b : boxes) {
    addBox(b, b.walkable ? walk : block);
    for (const Vec3& c : b.corners) {
      bmin[0] = std::min(bmin[0], c.x), bmin[1] = std::min(bmin[1], c.y), bmin[2] = std::min(bmin[2], c.z);
      bmax[0] = std::max(bmax[0], c.x), bmax[1] = std::max(bmax[1], c.y), bmax[2] = std::max(bmax[2], c.z);
    }
  }
  // This also catches an empty box list, whose bounds still hold the inverted start values and
  // must not reach the grid size.
  if (walk.tris.empty()) {
    result.error = "no walkable source";
    return result;
  }
  bmax[1] += s.agentHeight;  // head room above the highest floor

  rcConfig cfg{};
  // The lower limits keep the divisions below away from zero and negative sizes.
  cfg.cs = std::max(s.cellSize, 0.01f);
  cfg.ch = std::max(s.cellHeight, 0.01f);
  // The cell count falls with the square of the cell size, hence the root. A 1000 by 1000 level at
  // 0.2 would need 25 million cells; against the default limit of about 4.2 million the size grows
  // by about 2.44, to roughly 0.49.
  float cells = (bmax[0] - bmin[0]) * (bmax[2] - bmin[2]) / (cfg.cs * cfg.cs);
  if (cells > static_cast<float>(s.maxGridCells)) cfg.cs *= std::sqrt(cells / static_cast<float>(s.maxGridCells));
  result.cellSize = cfg.cs;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Needs round up and abilities round down, so voxel rounding never lets the agent through where
  // it does not fit. A radius of 0.5 with 0.2 cells becomes 3 cells, which is 0.6 units of
  // clearance.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Recast counts region areas in cells, so square units are divided by the area of a cell: 2
  // units² at 0.2 is about 50 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20.f / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // A level narrower than half a cell would round to a grid of zero width.
  cfg.width = std::max(cfg.width, 1);
  cfg.height = std::max(cfg.height, 1);

  BuildContext ctx;
  std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    result.error = "could not allocate the heightfield";
    return result;
  }
  int nv = static_cast<int>(walk.verts.size() / 3), nt = static_cast<int>(walk.tris.size() / 3);
  // Triangles start out unwalkable and the marking raises those within the slope limit. Steeper
  // ones are still rasterized, as solid but unwalkable surface.
  walk.areas.assign(static_cast<size_t>(nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, walk.verts.data(), nv, walk.tris.data(), nt,
                          walk.areas.data());
  if (!rcRasterizeTriangles(&ctx, walk.verts.data(), nv, walk.tris.data(), walk.areas.data(), nt, *hf,
                            cfg.walkableClimb)) {
    result.error = "could not rasterize the walkable sources";
    return result;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  // Obstacles go in after that filter, and with no merge reach, so that even a low one never becomes
  // walkable ground: its top stays a blocked span and erosion keeps the agent radius off it.
  if (!block.tris.empty()) {
    int bv = static_cast<int>(block.verts.size() / 3), bt = static_cast<int>(block.tris.size() / 3);
    block.areas.assign(static_cast<size_t>(bt), RC_NULL_AREA);
    if (!rcRasterizeTriangles(&ctx, block.verts.data(), bv, block.tris.data(), block.areas.data(), bt, *hf, 0)) {
      result.error = "could not rasterize the obstacles";
      return result;
    }
  }
  // Both filters look at neighbouring spans and the gap above, so they must run after the
  // obstacles are in. An obstacle hanging too low over a floor then takes away the floor beneath
  // it.
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
    result.error = "could not build the compact heightfield";
    return result;
  }
  // Later stages read only the compact form, so the heightfield is released early to lower peak
  // memory.
  hf.reset();
  // The order matters: regions grow from the distance field, which must measure the area left
  // after erosion.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    result.error = "could not build the walkable regions";
    return result;
  }
  std::unique_ptr<rcContourSet, ContoursDel> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    result.error = "could not trace the region contours";
    return result;
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDel> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    result.error = "could not build the polygon mesh";
    return result;
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
  // Heights are sampled from the compact heightfield again, so it has to stay alive up to this
  // point.
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    result.error = "could not build the detail mesh";
    return result;
  }
  // Erosion can remove everything without any stage failing. A strip 0.8 wide is 4 cells at 0.2,
  // and a radius of 3 cells eats it from both sides.
  if (pmesh->npolys == 0) {
    result.error = "the walkable sources leave no room for an agent of radius " + std::to_string(s.agentRadius) +
                   " and height " + std::to_string(s.agentHeight);
    return result;
  }
  if (pmesh->nverts >= 0xffff) {
    result.error = "the mesh has too many vertices for one tile; raise the cell size";
    return result;
  }
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = kWalkFlag;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour takes these three in world units, unlike the voxel counts in cfg. The cell size further
  // down must be the coarsened one, since the vertices are stored in those cells.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    result.error = "Detour refused the mesh data";
    return result;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh owns the data only once init has succeeded
    result.error = "could not initialise the navigation mesh";
    return result;
  }
  result.mesh = std::move(mesh);
  result.polyCount = pmesh->npolys;
  return result;
}

}  // namespace engine
