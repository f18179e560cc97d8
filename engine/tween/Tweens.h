#pragma once
// The tween service: drives a value from where it is to a target over time with an ease curve.
//
//   auto& tweens = scene.system<Tweens>();
//   tweens.scale(icon, Vec3::one(), 0.5f, {.delay = 0.5f, .ease = Ease::OutElastic});
//   tweens.moveAnchoredY(hand, -540.f, 1.f, {.delay = 1.f, .loops = -1, .loopType = LoopType::PingPong});
//
// The start value is read when the delay ends, so tweens queued on the same value chain naturally.
// Time is the scene's scaled frame time; tweens advance in the systems' update of each frame, in the
// order they were started (the later of two tweens on one value wins). Tweens keep running on a
// hidden object and stop silently when their object is removed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

enum class LoopType { Restart, PingPong };

struct TweenOptions {
  float delay = 0;
  Ease ease = Ease::Linear;
  // Passes to play, -1 for ever. Ping-pong passes alternate direction: 2 go there and back.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  // The target is an offset from the start value (read when the delay ends).
  bool relative = false;
  // Runs once after the last pass; never for a killed tween, an endless one or one whose object went.
  std::function<void()> onComplete = {};  // an initializer keeps designated initializers warning-free
};

// The tween's id; 0 is no tween.
struct TweenHandle {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const TweenHandle&) const = default;
};

class Tweens : public SceneSystem {
 public:
  explicit Tweens(Scene& scene);
  ~Tweens() override;

  // A value read and written through callbacks. `owner`, when given, ties the tween to an object:
  // it stops when the object goes, and kill(owner) / isTweening(owner) see it.
  TweenHandle value(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                    float to, float duration, TweenOptions opts = {});
  TweenHandle value(GameObject* owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
                    Vec2 to, float duration, TweenOptions opts = {});
  TweenHandle value(GameObject* owner, std::function<Vec3()> get, std::function<void(Vec3)> set,
                    Vec3 to, float duration, TweenOptions opts = {});

  // Transform conveniences. A missing or removed object gives an invalid handle.
  TweenHandle move(GameObject* go, Vec3 worldTo, float duration, TweenOptions opts = {});
  TweenHandle moveLocal(GameObject* go, Vec3 localTo, float duration, TweenOptions opts = {});
  TweenHandle scale(GameObject* go, Vec3 localTo, float duration, TweenOptions opts = {});
  // To a local rotation, the short way round (eased overshoot goes past it and back).
  TweenHandle rotate(GameObject* go, Quat localTo, float duration, TweenOptions opts = {});
  TweenHandle rotate(GameObject* go, Vec3 localEulerTo, float duration, TweenOptions opts = {});
  // By Euler degrees about the object's own axes; turns of more than 180 degrees keep their size.
  TweenHandle rotateBy(GameObject* go, Vec3 eulerDelta, float duration, TweenOptions opts = {});

  // Interface conveniences (TweensUi.cpp). An object without a RectTransform, or without a
  // CanvasGroup or Graphic to fade, gives an invalid handle.
  TweenHandle moveAnchored(GameObject* go, Vec2 to, float duration, TweenOptions opts = {});
  // One axis only; the other keeps whatever it is at each step.
  TweenHandle moveAnchoredX(GameObject* go, float x, float duration, TweenOptions opts = {});
  TweenHandle moveAnchoredY(GameObject* go, float y, float duration, TweenOptions opts = {});
  // The alpha of the object's CanvasGroup when it has one, else of its Graphic's colour.
  TweenHandle fade(GameObject* go, float alphaTo, float duration, TweenOptions opts = {});

  // Killing leaves the value where it is and skips onComplete.
  void kill(TweenHandle h);
  void kill(GameObject* go);
  bool isActive(TweenHandle h) const;
  bool isTweening(GameObject* go) const;
  size_t count() const;

  // Pauses every tween running now; tweens started later run until the next pauseAll.
  void pauseAll();
  void playAll();
  // Pauses one tween, leaving every other as it is.
  void pause(TweenHandle h);
  bool isPaused(TweenHandle h) const;

  // Reduced motion: every tween jumps to its end in the next update (so in the frame it was started
  // from a component's Start or Update) and runs its onComplete. An endless tween has no end and
  // goes back to its start instead. Deferring to the update keeps a tween that restarts itself from
  // its onComplete to one pass a frame.
  void setReducedMotion(bool on) { reducedMotion_ = on; }
  bool reducedMotion() const { return reducedMotion_; }

  void update(float dt) override;
  void onUnload() override;

  // What a tween drives; begin() runs when the delay ends, apply() with the eased progress.
  struct Track {
    virtual ~Track() = default;
    virtual void begin() = 0;
    virtual void apply(float eased) = 0;
  };

 private:
  struct Tween {
    uint64_t id = 0;
    Ref<GameObject> target;
    bool hasTarget = false;
    float duration = 0;
    TweenOptions opts;
    double elapsed = 0;  // since creation, delay included
    bool started = false;
    bool paused = false;
    bool dead = false;
    std::unique_ptr<Track> track;
  };

  template <class T>
  TweenHandle valueOf(GameObject* owner, std::function<T()> get, std::function<void(T)> set, T to,
                      float duration, TweenOptions opts);
  TweenHandle add(GameObject* owner, float duration, TweenOptions opts, std::unique_ptr<Track> track);
  bool targetGone(const Tween& t) const;
  void advance(Tween& t, float dt);
  void finish(Tween& t);
  void sweep();
  Tween* findTween(TweenHandle h) const;

  std::vector<std::unique_ptr<Tween>> tweens_;
  uint64_t nextId_ = 1;
  bool updating_ = false;
  bool reducedMotion_ = false;
};

}  // namespace engine
