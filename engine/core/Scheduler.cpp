/*
 * Runs coroutines and delayed callbacks for components; the scheduler's vectors own each entry and
 * the owner's list points to it. start() runs a sequence to its first suspension, and run()
 * resumes it once both its frame and its time are reached. end() takes an entry off its owner's
 * list at once, but while running_ is above zero the entry itself waits for reap(), so no
 * coroutine frame is destroyed while it executes.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-6;  // float frame times must not miss a wait by a hair

template <class T>
void eraseOne(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

// Squeezes out the holes once they are half the list; slots follow.
template <class T>
void squeeze(std::vector<std::unique_ptr<T>>& v, size_t& holes) {
  // Exactly half is still tolerated: 2 holes in 4 entries stay, 3 in 4 are squeezed out.
  if (holes * 2 <= v.size()) return;
  size_t kept = 0;
  for (auto& p : v)
    if (p) {
      p->slot = kept;
      v[kept++] = std::move(p);
    }
  v.resize(kept);
  holes = 0;
}

}  // namespace

size_t SequenceScheduler::pending() const {
  // Entries ended during a walk fill their slots until reap(), so they are subtracted as well as
  // the holes.
  return sequences_.size() - sequenceHoles_ - endedSequences_.size() + calls_.size() - callHoles_ -
         endedCalls_.size();
}

void SequenceScheduler::start(Component& owner, Sequence s) {
  Sequence::Handle h = s.handle();
  h.promise().scheduler = this;
  auto entry = std::make_unique<ScheduledSequence>(ScheduledSequence{&owner, std::move(s), sequences_.size()});
  ScheduledSequence* e = entry.get();
  sequences_.push_back(std::move(entry));
  // Listed with the owner before the first resume, so the sequence's own body can already stop it.
  owner.sequences_.push_back(e);
  // Runs at once up to its first wait, as the caller expects; it may stop itself meanwhile.
  ++running_;
  h.resume();
  if (h.done()) end(*e);
  --running_;
  if (running_ == 0) reap();
}

void SequenceScheduler::end(ScheduledSequence& e) {
  if (e.stopped) return;
  e.stopped = true;
  eraseOne(e.owner->sequences_, &e);
  if (running_ > 0) {
    endedSequences_.push_back(&e);
    return;
  }
  sequences_[e.slot].reset();
  ++sequenceHoles_;
}

void SequenceScheduler::end(ScheduledCall& c) {
  if (c.cancelled) return;
  c.cancelled = true;
  eraseOne(c.owner->calls_, &c);
  if (running_ > 0) {
    endedCalls_.push_back(&c);
    return;
  }
  calls_[c.slot].reset();
  ++callHoles_;
}

void SequenceScheduler::reap() {
  for (ScheduledSequence* e : endedSequences_) {
    sequences_[e->slot].reset();
    ++sequenceHoles_;
  }
  endedSequences_.clear();
  for (ScheduledCall* c : endedCalls_) {
    calls_[c->slot].reset();
    ++callHoles_;
  }
  endedCalls_.clear();
  squeeze(sequences_, sequenceHoles_);
  squeeze(calls_, callHoles_);
}

void SequenceScheduler::stopSequencesOf(Component& owner) {
  while (!owner.sequences_.empty()) end(*owner.sequences_.back());
}

void SequenceScheduler::invoke(Component& owner, std::string name, double dueAt, std::function<void()> fn) {
  auto call = std::make_unique<ScheduledCall>(ScheduledCall{&owner, std::move(name), dueAt, std::move(fn), calls_.size()});
  owner.calls_.push_back(call.get());
  calls_.push_back(std::move(call));
}

void SequenceScheduler::cancelCallsOf(Component& owner, const std::string* name) {
  // A copy, because end() erases from the owner's list during this loop.
  std::vector<ScheduledCall*> mine = owner.calls_;
  for (ScheduledCall* c : mine)
    if (!name || c->name == *name) end(*c);
}

bool SequenceScheduler::invoking(const Component& owner, const std::string& name) const {
  for (const ScheduledCall* c : owner.calls_)
    if (c->name == name) return true;
  return false;
}

void SequenceScheduler::run() {
  ++running_;
  // Entries added while resuming have already run to their first wait.
  for (size_t i = 0, n = sequences_.size(); i < n; ++i) {
    // The entry lives on the heap, so this pointer holds even if the resumed sequence starts
    // another and the vector reallocates.
    ScheduledSequence* e = sequences_[i].get();
    if (!e || e->stopped) continue;
    auto& p = e->seq.handle().promise();
    if (frame_ < p.resumeFrame || now_ + kTimeEpsilon < p.resumeAt) continue;
    e->seq.handle().resume();
    if (e->seq.done()) end(*e);
  }
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    ScheduledCall* c = calls_[i].get();
    if (!c || c->cancelled || now_ + kTimeEpsilon < c->dueAt) continue;
    auto fn = std::move(c->fn);
    // Ended before it fires, so inside fn invoking() no longer counts it. A call that fn adds lies
    // past n and waits for the next run, even with no delay.
    end(*c);  // fires once
    fn();
  }
  --running_;
  if (running_ == 0) reap();
}

void SequenceScheduler::clear() {
  // Owners' lists are emptied before the entries are freed, or they would dangle. Ended entries
  // have already left theirs, so their owner pointer is not followed.
  for (auto& e : sequences_)
    if (e && !e->stopped) e->owner->sequences_.clear();
  for (auto& c : calls_)
    if (c && !c->cancelled) c->owner->calls_.clear();
  sequences_.clear();
  calls_.clear();
  endedSequences_.clear();
  endedCalls_.clear();
  sequenceHoles_ = callHoles_ = 0;
}

}  // namespace engine
