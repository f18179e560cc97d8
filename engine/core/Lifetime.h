#pragma once
// A token that expires when its owner dies, so observers can check before they call.
#include <cstdint>
#include <new>
#include <utility>

#include "engine/core/Pool.h"

namespace engine {

// What watchers of a lifetime hold: it says whether the owner still lives, and stays readable after
// the owner is gone, until the last watcher lets go. Counted without atomics: an object and whatever
// watches it live on its scene's thread.
class LifeToken {
 public:
  LifeToken() = default;
  LifeToken(const LifeToken& o) noexcept : s_(o.s_) {
    if (s_) ++s_->holders;
  }
  LifeToken(LifeToken&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
  LifeToken& operator=(const LifeToken& o) noexcept {
    LifeToken copy(o);
    std::swap(s_, copy.s_);
    return *this;
  }
  LifeToken& operator=(LifeToken&& o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }
  ~LifeToken() { drop(s_); }
  bool expired() const { return !s_ || !s_->alive; }

 private:
  friend class Lifetime;
  struct Shared {
    uint32_t holders;  // the owner and every watcher
    bool alive;
  };
  explicit LifeToken(Shared* s) noexcept : s_(s) { ++s_->holders; }
  static void drop(Shared* s) noexcept {
    if (s && --s->holders == 0) pooledDelete(s, sizeof(Shared));
  }
  Shared* s_ = nullptr;
};

class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() {
    if (token_) {
      token_->alive = false;
      LifeToken::drop(token_);
    }
  }
  // Made when first asked for: most objects are never watched.
  LifeToken lifetimeToken() const {
    if (!token_) token_ = new (pooledNew(sizeof(LifeToken::Shared))) LifeToken::Shared{1, true};
    return LifeToken(token_);
  }

  // Game objects and components come and go by the thousand: they live in pooled storage.
  ENGINE_POOLED_STORAGE

 private:
  mutable LifeToken::Shared* token_ = nullptr;
};

// A checked, non-owning reference to an object that may die first (a component or game object).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : ptr_(p) {  // NOLINT: implicit from a live pointer on purpose
    if (p) alive_ = static_cast<const Lifetime*>(p)->lifetimeToken();
  }
  T* get() const { return alive_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  LifeToken alive_;
};

}  // namespace engine
