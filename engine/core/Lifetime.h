#pragma once
// A token that expires when its owner dies, so observers can check before they call.
#include <array>
#include <memory>

#include "engine/core/Pool.h"

namespace engine {

class Lifetime {
 public:
  Lifetime() : token_(std::allocate_shared<char>(PoolAllocator<char>{}, 0)) {}
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;
  std::weak_ptr<void> lifetimeToken() const { return token_; }

  // Game objects and components come and go by the thousand: they live in pooled storage.
  ENGINE_POOLED_STORAGE

 private:
  std::shared_ptr<char> token_;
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
  std::weak_ptr<void> alive_;
};

}  // namespace engine
