#pragma once
// A list in insertion order that an entry leaves in constant time: the entry keeps its index, its
// place becomes a hole, and holes are squeezed out once they make up half the list. Walks go by
// index and skip holes; an entry added during a walk lands beyond the walk's end.
#include <cstdint>
#include <vector>

namespace engine {

inline constexpr uint32_t kNoSlot = UINT32_MAX;

template <class T, uint32_t& (*SlotOf)(T&)>
class SlotList {
 public:
  size_t size() const { return items_.size(); }  // holes included
  size_t count() const { return items_.size() - holes_; }
  T* operator[](size_t i) const { return items_[i]; }

  void add(T& t) {
    SlotOf(t) = static_cast<uint32_t>(items_.size());
    items_.push_back(&t);
  }
  void remove(T& t) {
    uint32_t& s = SlotOf(t);
    if (s == kNoSlot) return;
    items_[s] = nullptr;
    s = kNoSlot;
    ++holes_;
  }
  // Never during a walk: indices move.
  void squeeze() {
    if (holes_ * 2 <= items_.size()) return;
    size_t kept = 0;
    for (T* t : items_)
      if (t) {
        SlotOf(*t) = static_cast<uint32_t>(kept);
        items_[kept++] = t;
      }
    items_.resize(kept);
    holes_ = 0;
  }
  template <class F>
  void forEach(F&& f) const {
    for (size_t i = 0, n = items_.size(); i < n; ++i)
      if (T* t = items_[i]) f(*t);
  }

 private:
  std::vector<T*> items_;
  size_t holes_ = 0;
};

}  // namespace engine
