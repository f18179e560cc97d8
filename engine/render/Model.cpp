/*
 * Looks up a model's parts and clips by name and turns a pose into one frame per part.
 */
#include "engine/render/Model.h"

namespace engine {

int ModelDef::findPart(std::string_view part) const {
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == part) return static_cast<int>(i);
  return -1;
}

const Clip* ModelDef::findClip(std::string_view clip) const {
  for (const Clip& c : clips)
    if (c.name == clip) return &c;
  return nullptr;
}

void ModelDef::partFrames(const Pose& pose, const Frame& root, std::vector<Frame>& out) const {
  out.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    const ModelPart& part = parts[i];
    Frame local{part.pivot, part.rotation, Vec3::one()};
    // A pose shorter than the part list leaves the remaining parts at rest.
    if (i < pose.size()) {
      local.position += pose[i].position;
      local.rotation = part.rotation * pose[i].rotation;
      local.scale = pose[i].scale;
    }
    // Parents come before children, so the parent's frame is already in `out`.
    out[i] = (part.parent >= 0 ? out[static_cast<size_t>(part.parent)] : root) * local;
  }
}

}  // namespace engine
