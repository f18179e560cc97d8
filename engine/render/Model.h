#pragma once
// A model: a small tree of parts, each a shape with a size, an offset from its pivot and a colour,
// and the clips that move the parts. Built from data by ModelLibrary; shared by every object that
// shows it, never changed after loading.
//
// A part turns and scales about its pivot, which sits at `pivot` in its parent's frame (the model's
// own frame for a root part). Its shape's centre lies at `offset` from the pivot, in the part's
// frame; children hang from the pivot, so an arm swings at the shoulder and the hand follows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Color.h"

namespace engine {

struct ModelPart {
  std::string name;
  int parent = -1;  // index of an earlier part, -1 for a root
  Vec3 pivot{};
  Quat rotation{};  // rest pose
  Color color = Color::white();
  // 1: drawn with the floor, before everything sorted (a road's surface); 2: on the floor, after it
  // (markings); 0: sorted with everything else.
  int floor = 0;
  // Metres nearer the eye than its faces are when sorted: a sign or an eye on a face is drawn after
  // that face, which sorting by centres alone cannot promise for parts so close.
  float bias = 0;
  // The shape in the part's frame, offset and size applied, long edges split (see WorldRenderer).
  std::vector<MeshTriangle> mesh;
  Vec3 boundsCentre{};  // a ball around the mesh, in the part's frame
  float boundsRadius = 0;
};

// A rigid placement with a per-axis scale (exact for the uniform scales of the model tree).
struct Frame {
  Vec3 position{};
  Quat rotation{};
  Vec3 scale = Vec3::one();
  Vec3 apply(Vec3 p) const { return position + rotation * engine::scale(scale, p); }
  Frame operator*(const Frame& local) const {
    return {apply(local.position), rotation * local.rotation, engine::scale(scale, local.scale)};
  }
};

struct ModelDef {
  std::string name;
  std::vector<ModelPart> parts;  // parents before children
  float shadowRadius = 0;       // a soft dark disc on the ground under the model; 0: none
  Vec3 boundsCentre{};          // a ball around every part at rest, with room for its clips
  float boundsRadius = 0;
  std::vector<Clip> clips;       // tracks bound to this model's part indices

  int findPart(std::string_view part) const;
  const Clip* findClip(std::string_view clip) const;
  // Every part's frame in the model's frame for a pose (empty pose: the rest pose).
  void partFrames(const Pose& pose, const Frame& root, std::vector<Frame>& out) const;
};

}  // namespace engine
