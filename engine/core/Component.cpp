#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!awoken_ || destroyed_) return;
  if (on && owner_->activeInHierarchy())
    scene().enableComponent(this);
  else if (!on)
    scene().disableComponent(this);
}

void Component::startSequence(Sequence s) {
  if (!s.valid() || destroyed_ || !owner_->activeInHierarchy()) return;
  SequenceScheduler& sched = scene().scheduler();
  Sequence::Handle h = s.handle();
  h.promise().scheduler = &sched;
  auto entry = std::make_unique<SequenceScheduler::Entry>(SequenceScheduler::Entry{this, std::move(s)});
  sched.entries_.push_back(std::move(entry));
  // Runs at once up to its first wait, as the caller expects.
  h.resume();
}

void Component::stopSequences() {
  SequenceScheduler& sched = scene().scheduler();
  for (auto& e : sched.entries_)
    if (e->owner == this) e->stopped = true;
  if (!sched.running_) scene().sweepSequences();
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  if (destroyed_ || !owner_->activeInHierarchy()) return;
  SequenceScheduler& sched = scene().scheduler();
  sched.calls_.push_back(std::make_unique<SequenceScheduler::Call>(
      SequenceScheduler::Call{this, std::move(name), sched.now_ + delaySeconds, std::move(fn)}));
}

void Component::cancelInvoke(const std::string& name) {
  for (auto& c : scene().scheduler().calls_)
    if (c->owner == this && c->name == name) c->cancelled = true;
}

void Component::cancelInvokes() {
  for (auto& c : scene().scheduler().calls_)
    if (c->owner == this) c->cancelled = true;
}

bool Component::isInvoking(const std::string& name) const {
  for (auto& c : owner_->scene().scheduler().calls_)
    if (c->owner == this && c->name == name && !c->cancelled) return true;
  return false;
}

void wait_seconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.resumeAt = p.scheduler->now() + seconds;
  p.resumeFrame = p.scheduler->frame() + 1;
}

void next_frame::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.resumeAt = 0;
  p.resumeFrame = p.scheduler->frame() + 1;
}

}  // namespace engine
