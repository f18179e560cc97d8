/*
 * Connects a component to its owner's scene: switching goes to the scene's enable and disable
 * steps, while sequences and delayed calls go to the scene's scheduler. The two awaiters at the
 * end store in a suspended sequence's promise when it may resume.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  noteSceneEdit();
  enabled_ = on;
  // Before waking, or once destroyed, only the flag changes. Switching on under an inactive object
  // also stops at the flag.
  if (!awoken_ || destroyed_) return;
  if (on && owner_->activeInHierarchy())
    scene().enableComponent(this);
  else if (!on)
    scene().disableComponent(this);
}

void Component::startSequence(Sequence s) {
  if (!s.valid() || destroyed_ || !owner_->activeInHierarchy()) return;
  scene().scheduler().start(*this, std::move(s));
}

void Component::stopSequences() { scene().scheduler().stopSequencesOf(*this); }

void Component::invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  if (destroyed_ || !owner_->activeInHierarchy()) return;
  // The scheduler is given an absolute time: a delay of 2 at time 10 is due at 12.
  SequenceScheduler& sched = scene().scheduler();
  sched.invoke(*this, std::move(name), sched.now() + delaySeconds, std::move(fn));
}

void Component::cancelInvoke(const std::string& name) { scene().scheduler().cancelCallsOf(*this, &name); }

void Component::cancelInvokes() { scene().scheduler().cancelCallsOf(*this, nullptr); }

bool Component::isInvoking(const std::string& name) const { return scene().scheduler().invoking(*this, name); }

void wait_seconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  // Both a time and a frame are stored, so a wait of 0 seconds still names the following frame.
  p.resumeAt = p.scheduler->now() + seconds;
  p.resumeFrame = p.scheduler->frame() + 1;
}

void next_frame::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.resumeAt = 0;
  p.resumeFrame = p.scheduler->frame() + 1;
}

}  // namespace engine
