#pragma once
// What a particle effect emits: bursts and streams of flat shards or sparks, read from data.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace engine {

struct FloatRange {
  float min = 0, max = 0;
};

struct EffectDef {
  enum class Shape { Shard, Spark };  // a turning triangle, or a streak along its flight
  enum class Space { World, Screen };  // metres in the world, or canvas units over the interface

  std::string name;
  float duration = 1;  // seconds of emission; a burst effect also waits for its particles
  bool loop = false;
  int burst = 20;      // particles at the start
  float rate = 0;      // particles a second while playing
  Shape shape = Shape::Shard;
  Space space = Space::World;
  FloatRange lifetime{0.4f, 0.8f};
  FloatRange speed{2, 4};
  Vec3 direction = Vec3::up();  // in the effect object's frame
  float spread = 180;           // degrees off the direction
  float emitRadius = 0;         // particles start within this ball around the object
  float gravity = 0;            // metres (or units) a second squared, down
  float drag = 0;               // fraction of speed lost a second
  FloatRange size{0.2f, 0.05f}; // edge at birth, edge at death
  std::vector<Color> colors{Color::white()};  // over life, evenly spaced
  bool pickColor = false;  // each particle keeps one of `colors`, picked at birth (confetti)

  // Particles alive at once at most: the pool's size.
  int capacity() const;
  Color colorAt(float lifeFraction) const;
};

}  // namespace engine
