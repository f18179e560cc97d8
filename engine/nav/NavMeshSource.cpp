/*
 * Registers the object's box with NavWorld while enabled, and computes its world corners on
 * request by transforming each one separately.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"

namespace engine {

std::array<Vec3, 8> NavMeshSource::worldCorners() const {
  std::array<Vec3, 8> out;
  Vec3 h = size * 0.5f;
  for (size_t i = 0; i < 8; ++i) {
    Vec3 local{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
    out[i] = transform().transformPoint(center + local);
  }
  return out;
}

void NavMeshSource::OnEnable() { scene().system<NavWorld>().addSource(*this); }

void NavMeshSource::OnDisable() {
  // The system may already be gone, and then there is nothing to unregister from.
  if (auto* w = scene().findSystem<NavWorld>()) w->removeSource(*this);
}

}  // namespace engine
