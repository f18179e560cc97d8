/*
 * Starts tweens, steps them once per update and removes them when they end. Starting wraps the
 * value in a Track and stores it with cleaned-up options; each update then turns elapsed time into
 * a pass and a position within it, eases that and hands it to the Track. Ending, killing or losing
 * the target only marks a tween dead, and sweep erases the dead ones. Erasing is held back during
 * an update, because completion callbacks may start or kill tweens while the list is being walked.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-6;  // float frame times must not miss an end by a hair

// Exact at both ends, so a finished tween sits on its target bit for bit.
template <class T>
T mix(T a, T b, float e) {
  if (e == 0.f) return a;
  // The general formula can miss b through rounding: from 1e8 to 1 in floats, b - a rounds to -1e8
  // and the sum is 0, not 1.
  if (e == 1.f) return b;
  return a + (b - a) * e;
}

template <class T>
class ValueTrack final : public Tweens::Track {
 public:
  ValueTrack(std::function<T()> get, std::function<void(T)> set, T to, bool relative)
      : get_(std::move(get)), set_(std::move(set)), to_(to), relative_(relative) {}
  // Must run just once per tween, since a relative target is turned into an absolute one in place
  // and a second call would add the start value again. The started flag in advance and finish
  // ensures this.
  void begin() override {
    from_ = get_();
    if (relative_) to_ = from_ + to_;
  }
  void apply(float e) override { set_(mix(from_, to_, e)); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T from_{};
  T to_;
  bool relative_;
};

// Turns about one fixed axis, so eased overshoot swings past the target and back.
class RotateTrack final : public Tweens::Track {
 public:
  RotateTrack(Transform& t, Quat to, bool relative) : t_(t), to_(to.normalized()), relative_(relative) {}
  void begin() override {
    from_ = t_.localRotation();
    if (relative_) to_ = (from_ * to_).normalized();
    Quat d = (from_.conjugate() * to_).normalized();
    // A quaternion and its negative are the same rotation; taking the one with w >= 0 keeps the
    // angle at 180 degrees or less. A relative turn of 270 degrees therefore plays as 90 the other
    // way.
    if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
    // The sine of half the angle, which is also the length of the vector part. For a 90 degree
    // turn w and s are both about 0.707, and twice acos(w) gives 90 back.
    float s = std::sqrt(std::max(0.f, 1.f - d.w * d.w));
    degrees_ = 2.f * std::acos(std::clamp(d.w, -1.f, 1.f)) * kRadToDeg;
    axis_ = s > 1e-6f ? Vec3{d.x / s, d.y / s, d.z / s} : Vec3::forward();
    if (s <= 1e-6f) degrees_ = 0;
  }
  void apply(float e) override {
    t_.setLocalRotation(e == 1.f ? to_ : from_ * Quat::angleAxis(degrees_ * e, axis_));
  }

 private:
  Transform& t_;
  Quat to_, from_;
  bool relative_;
  Vec3 axis_;
  float degrees_ = 0;
};

// Scales the Euler angles rather than a quaternion, so whole turns survive: a delta of 720 degrees
// is at 360 when e is 0.5.
class RotateByTrack final : public Tweens::Track {
 public:
  RotateByTrack(Transform& t, Vec3 euler) : t_(t), euler_(euler) {}
  void begin() override { from_ = t_.localRotation(); }
  void apply(float e) override { t_.setLocalRotation(from_ * Quat::euler(euler_ * e)); }

 private:
  Transform& t_;
  Vec3 euler_;
  Quat from_;
};

bool usable(GameObject* go) { return go && !go->isDestroyed(); }

}  // namespace

Tweens::Tweens(Scene&) {}
Tweens::~Tweens() = default;

// ---- starting --------------------------------------------------------------------------------

TweenHandle Tweens::add(GameObject* owner, float duration, TweenOptions opts, std::unique_ptr<Track> track) {
  // A null owner is accepted and makes a free-standing tween; only an owner already destroyed is
  // refused.
  if (owner && owner->isDestroyed()) return {};
  auto t = std::make_unique<Tween>();
  t->id = nextId_++;
  t->target = owner;
  // Recorded apart from the reference, so that targetGone can tell a tween that never had an owner
  // from one whose owner has vanished.
  t->hasTarget = owner != nullptr;
  // A NaN or infinite duration becomes 0, which finishes on the first step after the delay.
  t->duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
  if (!std::isfinite(opts.delay) || opts.delay < 0) opts.delay = 0;
  if (opts.loops == 0) opts.loops = 1;
  if (opts.loops < -1) opts.loops = -1;
  t->opts = std::move(opts);
  t->track = std::move(track);
  // The id is copied out before the tween is moved into the list, as t is empty afterwards.
  TweenHandle h{t->id};
  tweens_.push_back(std::move(t));
  return h;
}

template <class T>
TweenHandle Tweens::valueOf(GameObject* owner, std::function<T()> get, std::function<void(T)> set, T to,
                            float duration, TweenOptions opts) {
  if (!get || !set) return {};
  bool relative = opts.relative;
  return add(owner, duration, std::move(opts),
             std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to, relative));
}

TweenHandle Tweens::value(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                          float to, float duration, TweenOptions opts) {
  return valueOf(owner, std::move(get), std::move(set), to, duration, std::move(opts));
}

TweenHandle Tweens::value(GameObject* owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
                          Vec2 to, float duration, TweenOptions opts) {
  return valueOf(owner, std::move(get), std::move(set), to, duration, std::move(opts));
}

TweenHandle Tweens::value(GameObject* owner, std::function<Vec3()> get, std::function<void(Vec3)> set,
                          Vec3 to, float duration, TweenOptions opts) {
  return valueOf(owner, std::move(get), std::move(set), to, duration, std::move(opts));
}

// The transform callbacks hold a raw pointer: a tween never runs once its object has gone.
TweenHandle Tweens::move(GameObject* go, Vec3 worldTo, float duration, TweenOptions opts) {
  if (!usable(go)) return {};
  Transform* t = &go->transform();
  return value(
      go, [t] { return t->position(); }, [t](Vec3 v) { t->setPosition(v); }, worldTo, duration,
      std::move(opts));
}

TweenHandle Tweens::moveLocal(GameObject* go, Vec3 localTo, float duration, TweenOptions opts) {
  if (!usable(go)) return {};
  Transform* t = &go->transform();
  return value(
      go, [t] { return t->localPosition(); }, [t](Vec3 v) { t->setLocalPosition(v); }, localTo, duration,
      std::move(opts));
}

TweenHandle Tweens::scale(GameObject* go, Vec3 localTo, float duration, TweenOptions opts) {
  if (!usable(go)) return {};
  Transform* t = &go->transform();
  return value(
      go, [t] { return t->localScale(); }, [t](Vec3 v) { t->setLocalScale(v); }, localTo, duration,
      std::move(opts));
}

TweenHandle Tweens::rotate(GameObject* go, Quat localTo, float duration, TweenOptions opts) {
  if (!usable(go)) return {};
  bool relative = opts.relative;
  return add(go, duration, std::move(opts), std::make_unique<RotateTrack>(go->transform(), localTo, relative));
}

TweenHandle Tweens::rotate(GameObject* go, Vec3 localEulerTo, float duration, TweenOptions opts) {
  // Passing through a quaternion drops full turns, so large angles need rotateBy. The null check
  // happens in the overload called here.
  return rotate(go, Quat::euler(localEulerTo), duration, std::move(opts));
}

TweenHandle Tweens::rotateBy(GameObject* go, Vec3 eulerDelta, float duration, TweenOptions opts) {
  if (!usable(go)) return {};
  return add(go, duration, std::move(opts), std::make_unique<RotateByTrack>(go->transform(), eulerDelta));
}

// ---- control ---------------------------------------------------------------------------------

Tweens::Tween* Tweens::findTween(TweenHandle h) const {
  // Dead tweens are skipped, so one killed or finished during an update is already unknown to its
  // handle before it is erased.
  if (!h.valid()) return nullptr;
  for (auto& t : tweens_)
    if (t->id == h.id && !t->dead) return t.get();
  return nullptr;
}

void Tweens::kill(TweenHandle h) {
  if (Tween* t = findTween(h)) {
    t->dead = true;
    sweep();
  }
}

void Tweens::kill(GameObject* go) {
  // Without this, a null argument would match tweens whose own target has become null.
  if (!go) return;
  for (auto& t : tweens_)
    if (t->hasTarget && t->target.get() == go) t->dead = true;
  sweep();
}

bool Tweens::isActive(TweenHandle h) const {
  Tween* t = findTween(h);
  return t && !targetGone(*t);
}

bool Tweens::isTweening(GameObject* go) const {
  if (!go) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [go](auto& t) {
    return !t->dead && t->hasTarget && t->target.get() == go && !go->isDestroyed();
  });
}

size_t Tweens::count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                           [this](auto& t) { return !t->dead && !targetGone(*t); }));
}

void Tweens::pauseAll() {
  for (auto& t : tweens_) t->paused = true;
}

void Tweens::playAll() {
  for (auto& t : tweens_) t->paused = false;
}

void Tweens::pause(TweenHandle h) {
  if (Tween* t = findTween(h)) t->paused = true;
}

bool Tweens::isPaused(TweenHandle h) const {
  Tween* t = findTween(h);
  return t && t->paused;
}

void Tweens::onUnload() {
  // Nothing runs from here on: onComplete callbacks may point into the objects just removed.
  for (auto& t : tweens_) t->dead = true;
  // If this is reached from a callback inside update, the erase waits for the end of that update,
  // and the loop there skips the tweens marked dead.
  sweep();
}

// ---- running ---------------------------------------------------------------------------------

bool Tweens::targetGone(const Tween& t) const {
  if (!t.hasTarget) return false;
  GameObject* go = t.target.get();
  return !go || go->isDestroyed();
}

// The count is fixed before the loop and nothing is erased while updating_ is set, so indices stay
// valid even when callbacks add or kill tweens.
void Tweens::update(float dt) {
  updating_ = true;
  // Tweens started by an onComplete below wait for the next frame.
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    // Points at the tween itself, not at its list slot, so it stays good if a callback's new tween
    // makes the vector reallocate.
    Tween* t = tweens_[i].get();
    if (t->dead) continue;
    // Tested before the pause flag, so a paused tween whose object has gone is dropped too.
    if (targetGone(*t)) {
      t->dead = true;
      continue;
    }
    if (t->paused) continue;
    if (reducedMotion_)
      finish(*t);
    else
      advance(*t, dt);
  }
  // Must be cleared first, because sweep does nothing while it is set.
  updating_ = false;
  sweep();
}

void Tweens::advance(Tween& t, float dt) {
  t.elapsed += dt;
  double active = t.elapsed - t.opts.delay;
  if (active + kTimeEpsilon < 0) return;
  // The start value is read here rather than at creation, so it includes whatever changed during
  // the delay.
  if (!t.started) {
    t.started = true;
    t.track->begin();
  }
  int loops = t.opts.loops;
  double d = t.duration;
  // A zero duration ends here even for an endless tween, which also keeps the division below away
  // from zero. The tolerance lets 0.9999995 of a 1 second tween count as done.
  if (d <= 0 || (loops > 0 && active + kTimeEpsilon >= d * loops)) {
    finish(t);
    return;
  }
  // With d = 2 and active = 3.5, pass is 1 and r is 0.75. Under PingPong pass 1 is odd, so the
  // curve is read at 0.25 and retraces the way out.
  double pass = std::floor(std::max(0.0, active) / d);
  float r = static_cast<float>(std::max(0.0, active) / d - pass);
  bool back = t.opts.loopType == LoopType::PingPong && std::fmod(pass, 2.0) == 1.0;
  t.track->apply(evaluate(t.opts.ease, back ? 1.f - r : r));
}

void Tweens::finish(Tween& t) {
  // Reduced motion can arrive here before the delay has ended, so the start value may still need
  // reading.
  if (!t.started) {
    t.started = true;
    t.track->begin();
  }
  // Set before the callback runs, so that inside onComplete this tween no longer counts as active.
  t.dead = true;
  if (t.opts.loops < 0) {
    t.track->apply(0.f);  // no end to jump to: stand still at the start
    return;
  }
  // An even number of ping-pong passes finishes at the start value: 2 ends at 0, 3 ends at 1.
  bool endsBack = t.opts.loopType == LoopType::PingPong && t.opts.loops % 2 == 0;
  t.track->apply(endsBack ? 0.f : 1.f);
  if (t.opts.onComplete) {
    // Runs after the final value is written, so the callback sees the finished state.
    auto done = std::move(t.opts.onComplete);  // may start or kill tweens
    done();
  }
}

void Tweens::sweep() {
  if (updating_) return;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->dead; }),
                tweens_.end());
}

}  // namespace engine
