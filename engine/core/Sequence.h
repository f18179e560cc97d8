#pragma once
// Timed sequences as C++20 coroutines, owned by a component and resumed by the frame loop.
//
//   Sequence Popup::ShowFor(int64_t amount) {
//     show(amount);
//     co_await wait_seconds(0.6f);
//     hide();
//   }
//   startSequence(ShowFor(n));
//
// Write sequences as member functions (or capture-free functions) taking parameters by value,
// and never put co_await inside a brace initializer (g++ 12 miscompiles it).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class SequenceScheduler;

class Sequence {
 public:
  struct promise_type {
    SequenceScheduler* scheduler = nullptr;
    double resumeAt = 0;         // game time at which a wait ends
    uint64_t resumeFrame = 0;    // frame from which it may resume

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }

 private:
  explicit Sequence(Handle h) : h_(h) {}
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Waits a number of seconds of game time.
struct wait_seconds {
  // Spelt out: clang before 16 cannot build an aggregate from parentheses.
  explicit wait_seconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the next frame.
struct next_frame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
