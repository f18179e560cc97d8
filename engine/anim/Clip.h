#pragma once
// A clip: keyframes that move, turn and scale the parts of a model over time, looping or played once.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Where a part is at one moment, relative to its rest pose: moved, turned, scaled about its pivot.
struct PartPose {
  Vec3 position{};
  Quat rotation{};
  Vec3 scale = Vec3::one();
};
using Pose = std::vector<PartPose>;

enum class ClipChannel { Position, Rotation, Scale };

struct ClipKey {
  float time = 0;  // seconds from the clip's start
  Vec3 value{};    // position or scale
  Quat rotation{};
};

struct ClipTrack {
  int part = 0;  // index into the model's parts
  ClipChannel channel = ClipChannel::Rotation;
  std::vector<ClipKey> keys;  // by time, at least one
};

struct Clip {
  std::string name;
  float length = 1;    // seconds
  bool loop = true;    // a clip played once holds its last pose
  bool smooth = true;  // eased between keys (a swing slows at its ends); false: linear
  std::vector<ClipTrack> tracks;

  // Writes the tracked channels of `pose` at `seconds` (wrapped when looping, else held at the end).
  void sample(float seconds, Pose& pose) const;
};

// Blends each part from `from` toward `to` by t (0: all `from`, 1: all `to`) into `out`.
void blendPoses(const Pose& from, const Pose& to, float t, Pose& out);

}  // namespace engine
