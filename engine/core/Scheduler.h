#pragma once
// Timed sequences and delayed calls of a scene's components, resumed by the frame loop.
//
// Each one is listed twice: in the scheduler, in the order it began (the order it runs), and with
// its owner, so stopping a component's work touches only that work. The scheduler alone destroys a
// sequence's frame, and never while a sequence runs: one stopped meanwhile goes after the walk.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;

struct ScheduledSequence {
  Component* owner;
  Sequence seq;
  size_t slot = 0;
  bool stopped = false;
};

struct ScheduledCall {
  Component* owner;
  std::string name;
  double dueAt;
  std::function<void()> fn;
  size_t slot = 0;
  bool cancelled = false;
};

class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;
  ~SequenceScheduler() { clear(); }

  double now() const { return now_; }
  uint64_t frame() const { return frame_; }
  // Sequences and calls still waiting.
  size_t pending() const;

 private:
  friend class Scene;
  friend class Component;

  void start(Component& owner, Sequence s);
  void stopSequencesOf(Component& owner);
  void invoke(Component& owner, std::string name, double dueAt, std::function<void()> fn);
  // Every call of the owner, or only those of one name.
  void cancelCallsOf(Component& owner, const std::string* name);
  bool invoking(const Component& owner, const std::string& name) const;
  // Resumes what is due and fires due calls, each once.
  void run();
  void clear();

  void end(ScheduledSequence& e);
  void end(ScheduledCall& c);
  void reap();

  double now_ = 0;
  uint64_t frame_ = 0;
  int running_ = 0;  // sequences resuming (nested when one starts another)
  std::vector<std::unique_ptr<ScheduledSequence>> sequences_;  // start order; null where one ended
  std::vector<std::unique_ptr<ScheduledCall>> calls_;          // same
  size_t sequenceHoles_ = 0, callHoles_ = 0;
  std::vector<ScheduledSequence*> endedSequences_;  // ended while running, freed after
  std::vector<ScheduledCall*> endedCalls_;
};

}  // namespace engine
