/*
 * Samples keyframe tracks into a pose and mixes two poses part by part. Sampling first maps the
 * time into the clip, then finds the surrounding keys of each track and interpolates its one
 * channel. Channels without a track keep what the caller put in the pose, so the caller must fill
 * it first.
 */
#include "engine/anim/Clip.h"

#include <cmath>

namespace engine {

namespace {

// The two keys around t and how far between them (keys sorted by time).
struct Span {
  const ClipKey* a;
  const ClipKey* b;
  float f;
};

// Needs at least one key, which the caller checks. Times outside the keys hold the first or last
// one.
Span span(const std::vector<ClipKey>& keys, float t, bool smooth) {
  if (t <= keys.front().time) return {&keys.front(), &keys.front(), 0};
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const ClipKey& a = keys[i - 1];
    const ClipKey& b = keys[i];
    float d = b.time - a.time;
    // Keys almost at the same time would divide by nearly zero, so the later one is taken whole.
    float f = d > 1e-6f ? (t - a.time) / d : 1.f;
    // Eases both ends: a quarter of the way becomes about 0.16, while one half stays one half.
    if (smooth) f = f * f * (3 - 2 * f);
    return {&a, &b, f};
  }
  return {&keys.back(), &keys.back(), 0};
}

}  // namespace

void Clip::sample(float seconds, Pose& pose) const {
  float t = seconds;
  if (loop && length > 0) {
    t = std::fmod(t, length);
    // The remainder keeps the sign of the time: -0.25 s in a 1 s clip becomes 0.75 s.
    if (t < 0) t += length;
  } else {
    t = std::clamp(t, 0.f, std::max(length, 0.f));
  }
  for (const ClipTrack& track : tracks) {
    if (track.keys.empty() || track.part < 0 || static_cast<size_t>(track.part) >= pose.size()) continue;
    Span s = span(track.keys, t, smooth);
    PartPose& p = pose[static_cast<size_t>(track.part)];
    switch (track.channel) {
      case ClipChannel::Position:
        p.position = lerp(s.a->value, s.b->value, s.f);
        break;
      case ClipChannel::Rotation:
        p.rotation = Quat::slerp(s.a->rotation, s.b->rotation, s.f);
        break;
      case ClipChannel::Scale:
        p.scale = lerp(s.a->value, s.b->value, s.f);
        break;
    }
  }
}

void blendPoses(const Pose& from, const Pose& to, float t, Pose& out) {
  const size_t n = std::min(from.size(), to.size());
  out.resize(n);
  for (size_t i = 0; i < n; ++i)
    out[i] = {lerp(from[i].position, to[i].position, t), Quat::slerp(from[i].rotation, to[i].rotation, t),
              lerp(from[i].scale, to[i].scale, t)};
}

}  // namespace engine
