#pragma once
// Game-wide multicast events, declared as static members of the class that raises them.
//
// Subscribe appends; unsubscribe removes the last equal callback (same object, same member
// function). Both replace the list as a whole, so a raise keeps iterating the list it started
// with. A subscriber that dies without unsubscribing is skipped rather than called.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

template <class... Args>
class Event {
 public:
  template <class T>
  void subscribe(T* object, void (T::*method)(Args...)) {
    add(make(object, method));
  }
  template <class T>
  void unsubscribe(T* object, void (T::*method)(Args...)) {
    remove(make(object, method));
  }
  // Free callbacks (tests, tools) are identified by a key of the caller's choice.
  void subscribe(const void* key, std::function<void(Args...)> fn) {
    add(Callback{key, {}, std::move(fn), {}, false});
  }
  void unsubscribe(const void* key) { remove(Callback{key, {}, {}, {}, false}); }

  void raise(Args... args) const {
    std::shared_ptr<const List> list = list_;  // the list this raise started with
    if (!list) return;
    for (const Callback& c : *list) {
      if (c.tracked && c.alive.expired()) continue;
      c.fn(args...);
    }
  }
  size_t size() const { return list_ ? list_->size() : 0; }
  void clear() { list_.reset(); }

 private:
  using MethodBytes = std::array<unsigned char, sizeof(void (Lifetime::*)())>;
  struct Callback {
    const void* target;
    MethodBytes method;
    std::function<void(Args...)> fn;
    LifeToken alive;
    bool tracked;
    bool same(const Callback& o) const { return target == o.target && method == o.method; }
  };
  using List = std::vector<Callback>;

  template <class T>
  static Callback make(T* object, void (T::*method)(Args...)) {
    static_assert(sizeof(method) == sizeof(MethodBytes), "member pointer size");
    Callback c{object, {}, [object, method](Args... a) { (object->*method)(a...); }, {}, false};
    std::memcpy(c.method.data(), &method, sizeof method);
    if constexpr (std::is_base_of_v<Lifetime, T>) {
      c.alive = object->lifetimeToken();
      c.tracked = true;
    }
    return c;
  }
  void add(Callback c) {
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    next->push_back(std::move(c));
    list_ = std::move(next);
  }
  void remove(const Callback& c) {
    if (!list_) return;
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i].same(c)) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = std::move(next);
        return;
      }
    }
  }

  std::shared_ptr<const List> list_;
};

}  // namespace engine
