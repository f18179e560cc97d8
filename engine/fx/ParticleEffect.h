#pragma once
// A particle effect: a burst of `duration` seconds that ends by itself, or a looping one.
//
// Without a definition it only keeps time and counts what it emitted. With one (setEffect) it also
// moves a pool of particles that the renderer draws: in the world, or over the interface for a
// screen-space effect on an object with a RectTransform. Like the effects a designer places, it plays
// when its object is switched on unless told otherwise, so a copy made from a template plays at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/fx/EffectDef.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  struct Particle {
    Vec3 position;  // world metres, or canvas units from the effect's centre (screen space)
    Vec3 velocity;
    float age;
    float life;
    float spin;      // the shard's turn, radians
    uint32_t color;  // the picked colour, for a definition that picks one
  };

  // Designer data.
  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;
  int burstCount = 20;        // particles emitted when it starts playing
  bool destroyOnEnd = false;  // remove the whole object once a burst has ended

  // Takes the definition's timing and burst, and sizes the pool once: no allocation per particle.
  void setEffect(std::shared_ptr<const EffectDef> def);
  const EffectDef* effect() const { return def_.get(); }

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
  // Live particles (with a definition).
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void end();
  void spawn(int count);
  void simulate(float dt);
  float random01();
  void listen(bool on);  // in the renderer's list or not

  std::shared_ptr<const EffectDef> def_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float streamDebt_ = 0;
  uint32_t plays_ = 0;
  uint64_t emitted_ = 0;
  uint32_t rng_ = 0x9E3779B9u;
  bool registered_ = false;
};

// The particle's triangle around `at`, in a plane with x right and y up: a shard turned by its spin,
// or a spark streaked along `tail` (its recent flight in that plane). False when it shows nothing.
bool particleTriangle(const EffectDef& def, const ParticleEffect::Particle& p, Vec3 at, Vec3 tail, Vec3 (&out)[3],
                      Color& color);

// Every shown effect with a definition, for the renderer.
class ParticleRegistry : public SceneSystem {
 public:
  explicit ParticleRegistry(Scene&) {}
  const std::vector<ParticleEffect*>& effects() const { return effects_; }
  void add(ParticleEffect* e) { effects_.push_back(e); }
  void remove(ParticleEffect* e);

 private:
  std::vector<ParticleEffect*> effects_;
};

}  // namespace engine
