/*
 * Runs particle effects: a clock for play and its end, a reserved pool of particles moved frame by
 * frame, and the triangle a particle is drawn as. Update moves the living particles first, then
 * streams new ones through emit into spawn, then checks the clock. Without a definition the same
 * calls only keep time and counts. An effect with a definition sits in the scene's
 * ParticleRegistry while enabled, and OnDisable takes it out again.
 */
#include "engine/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Effects draw their own numbers, so presentation never moves the game's random sequence.
uint32_t nextSeed() {
  static uint32_t seeds = 0x2545F491u;
  seeds = seeds * 1664525u + 1013904223u;
  // The low bit is forced on because the shifts and xors in random01 would keep a zero state at
  // zero for ever.
  return seeds | 1u;
}

// Any unit vector within `spread` degrees of `axis`.
Vec3 coneDirection(Vec3 axis, float spread, float u, float v) {
  const float pi = 3.14159265358979f;
  float cosMax = std::cos(std::clamp(spread, 0.f, 180.f) * kDegToRad);
  // Even steps in the cosine spread directions evenly over the cap: a spread of 180 gives cosMax
  // -1, so u from 0 to 1 takes c from 1 to -1, the whole sphere.
  float c = 1 - u * (1 - cosMax);
  float s = std::sqrt(std::max(0.f, 1 - c * c));
  float phi = 2 * pi * v;
  Vec3 a = axis.normalized();
  if (a.sqrLength() < 0.5f) a = Vec3::up();
  // The helper axis must not be parallel to a, or the cross product vanishes; near vertical, right
  // replaces up.
  Vec3 t = std::fabs(a.y) < 0.9f ? cross(a, Vec3::up()).normalized() : cross(a, Vec3::right()).normalized();
  Vec3 b = cross(a, t);
  return a * c + t * (s * std::cos(phi)) + b * (s * std::sin(phi));
}

}  // namespace

void ParticleEffect::setEffect(std::shared_ptr<const EffectDef> def) {
  def_ = std::move(def);
  particles_.clear();
  if (!def_) {
    if (isActiveAndEnabled()) listen(false);
    return;
  }
  rng_ = nextSeed();
  loop = def_->loop;
  burstCount = def_->burst;
  // A burst outlasts its emission by the longest lifetime: 1 second with lifetimes of 0.4 to 0.8
  // ends at 1.8, so destroyOnEnd does not cut particles off.
  duration = def_->duration + (def_->loop ? 0.f : std::max(def_->lifetime.min, def_->lifetime.max));
  particles_.reserve(static_cast<size_t>(def_->capacity()));
  if (isActiveAndEnabled()) listen(true);
}

// A hidden effect would never reach its end, so it does not start.
void ParticleEffect::play() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0;
  streamDebt_ = 0;
  ++plays_;
  emit(burstCount);
}

void ParticleEffect::stop() {
  particles_.clear();
  // Only a playing effect ends, so stopping an idle one does not destroy its object.
  if (playing_) end();
}

void ParticleEffect::emit(int count) {
  if (count <= 0) return;
  emitted_ += static_cast<uint64_t>(count);
  if (def_) spawn(count);
}

float ParticleEffect::random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Only the top 24 bits are used, which a float holds exactly, so the result stays below 1 and
  // can pick an index.
  return static_cast<float>(rng_ >> 8) * (1.f / 16777216.f);
}

void ParticleEffect::spawn(int count) {
  const EffectDef& d = *def_;
  const bool world = d.space == EffectDef::Space::World;
  const Vec3 origin = world ? transform().position() : Vec3{};
  const Quat turn = world ? transform().rotation() : Quat{};
  const Vec3 axis = turn * d.direction;
  auto pick = [&](FloatRange r) { return r.min + (r.max - r.min) * random01(); };
  for (int i = 0; i < count; ++i) {
    Particle p{};
    Vec3 dir = coneDirection(axis, d.spread, random01(), random01());
    if (!world) dir.z = 0;  // flat over the interface
    p.position = origin + coneDirection(Vec3::up(), 180, random01(), random01()) * (d.emitRadius * random01());
    if (!world) p.position.z = 0;
    p.velocity = dir * pick(d.speed);
    p.life = std::max(0.01f, pick(d.lifetime));
    p.spin = random01() * 6.2831853f;
    p.color = static_cast<uint32_t>(random01() * static_cast<float>(d.colors.size()));
    if (particles_.size() < particles_.capacity()) {
      particles_.push_back(p);
    } else {
      // The pool is full: the particle nearest its end gives way.
      auto oldest = std::max_element(particles_.begin(), particles_.end(), [](const Particle& a, const Particle& b) {
        return a.age / a.life < b.age / b.life;
      });
      if (oldest != particles_.end()) *oldest = p;
    }
  }
}

void ParticleEffect::simulate(float dt) {
  const EffectDef& d = *def_;
  // Clamped so that a long frame with strong drag stops a particle instead of turning it back.
  const float keep = std::max(0.f, 1 - d.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep;
    p.velocity.y -= d.gravity * dt;
    p.position += p.velocity * dt;
    p.spin += dt * 6.f;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEffect::end() {
  playing_ = false;
  if (destroyOnEnd) scene().destroy(&gameObject());
}

void ParticleEffect::listen(bool on) {
  if (on == registered_) return;
  registered_ = on;
  if (on)
    scene().system<ParticleRegistry>().add(this);
  else if (ParticleRegistry* r = scene().findSystem<ParticleRegistry>())
    r->remove(this);
}

void ParticleEffect::OnEnable() {
  listen(def_ != nullptr);
  if (playOnAwake) play();
}

// A hidden effect shows nothing, and must not remove its object while hidden.
void ParticleEffect::OnDisable() {
  playing_ = false;
  particles_.clear();
  listen(false);
}

void ParticleEffect::Update() {
  const float dt = scene().deltaTime();
  if (def_) {
    simulate(dt);
    if (playing_ && def_->rate > 0 && (loop || time_ < def_->duration)) {
      // Fractions carry over between frames: 30 a second at 1/60 s adds 0.5 a frame, so one
      // particle leaves every second frame.
      streamDebt_ += def_->rate * dt;
      int n = static_cast<int>(streamDebt_);
      streamDebt_ -= static_cast<float>(n);
      emit(n);
    }
  }
  if (!playing_) return;
  time_ += dt;
  if (!loop && time_ + 1e-6f >= duration) end();
}

bool particleTriangle(const EffectDef& d, const ParticleEffect::Particle& p, Vec3 at, Vec3 tail, Vec3 (&out)[3],
                      Color& color) {
  const float f = p.age / p.life;
  const float size = d.size.min + (d.size.max - d.size.min) * f;
  color = d.pickColor && p.color < d.colors.size() ? d.colors[p.color] : d.colorAt(f);
  if (size <= 0 || color.a <= 0.01f) return false;
  if (d.shape == EffectDef::Shape::Shard) {
    // Corners a third of a turn apart, at 0.58 of size from the centre, give edges about as long
    // as size (0.58 times 1.732).
    for (int i = 0; i < 3; ++i) {
      float a = p.spin + 2.0944f * static_cast<float>(i);
      out[i] = at + Vec3{std::cos(a), std::sin(a), 0} * (size * 0.58f);
    }
    return true;
  }
  tail.z = 0;
  // A slow spark is still size long, and one at rest points down, so the side vector below has a
  // direction.
  if (tail.sqrLength() < size * size) tail = tail.sqrLength() > 1e-12f ? tail.normalized() * size : Vec3{0, -size, 0};
  Vec3 side = Vec3{-tail.y, tail.x, 0}.normalized() * (size * 0.3f);
  out[0] = at + side;
  out[1] = at - side;
  out[2] = at + tail;
  return true;
}

void ParticleRegistry::remove(ParticleEffect* e) {
  auto it = std::find(effects_.begin(), effects_.end(), e);
  if (it != effects_.end()) effects_.erase(it);
}

}  // namespace engine
