#pragma once
// A particle effect: a burst of `duration` seconds that ends by itself, or a looping one.
//
// Headless it only keeps time and counts what it emitted; the renderer reads isPlaying() and time()
// to draw it. Like the effects a designer places, it plays when its object is switched on unless
// told otherwise, so a copy made from a template plays at once.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  // Designer data.
  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;
  int burstCount = 20;        // particles emitted when it starts playing
  bool destroyOnEnd = false;  // remove the whole object once a burst has ended

  // From the start, also when it is already playing; nothing while its object is hidden.
  void play();
  // Ends it now; a destroyOnEnd effect then goes as if it had ended by itself.
  void stop();
  // Extra particles at once, playing or not.
  void emit(int count);
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  uint32_t playCount() const { return plays_; }
  uint64_t emittedCount() const { return emitted_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void end();

  bool playing_ = false;
  float time_ = 0;
  uint32_t plays_ = 0;
  uint64_t emitted_ = 0;
};

}  // namespace engine
