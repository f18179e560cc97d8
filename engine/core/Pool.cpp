#include "engine/core/Pool.h"

#include <algorithm>

namespace engine {

BlockPool::~BlockPool() {
  for (SizeClass& c : classes_)
    for (void* chunk : c.chunks) ::operator delete(chunk);
}

BlockPool& BlockPool::shared() {
  // Never destroyed: objects in static storage may be freed after this would be.
  static BlockPool* pool = new BlockPool;
  return *pool;
}

void* BlockPool::allocate(size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return ::operator new(bytes);
  const size_t size = (bytes + kGrain - 1) / kGrain * kGrain;
  SizeClass& c = classes_[size / kGrain - 1];
  std::lock_guard<std::mutex> hold(c.lock);
  ++c.inUse;
  if (FreeBlock* b = c.free) {
    c.free = b->next;
    return b;
  }
  if (c.fresh + size > c.freshEnd) {
    // Chunks hold at least 16 blocks, whatever the size.
    const size_t chunk = std::max(kChunkBytes, size * 16);
    c.fresh = static_cast<char*>(::operator new(chunk));
    c.freshEnd = c.fresh + chunk / size * size;
    try {
      c.chunks.push_back(c.fresh);
    } catch (...) {
      ::operator delete(c.fresh);
      c.fresh = c.freshEnd = nullptr;
      --c.inUse;
      throw;
    }
  }
  void* p = c.fresh;
  c.fresh += size;
  return p;
}

void BlockPool::release(void* p, size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return ::operator delete(p);
  SizeClass& c = classes_[(bytes + kGrain - 1) / kGrain - 1];
  std::lock_guard<std::mutex> hold(c.lock);
  // Last in, first out: the next object of this size lands where one just left, still in the cache.
  auto* b = static_cast<FreeBlock*>(p);
  b->next = c.free;
  c.free = b;
  --c.inUse;
}

size_t BlockPool::reservedBytes() const {
  size_t total = 0;
  for (size_t i = 0; i < kClasses; ++i) {
    std::lock_guard<std::mutex> hold(classes_[i].lock);
    total += classes_[i].chunks.size() * std::max(kChunkBytes, (i + 1) * kGrain * 16);
  }
  return total;
}

size_t BlockPool::blocksInUse() const {
  size_t total = 0;
  for (const SizeClass& c : classes_) {
    std::lock_guard<std::mutex> hold(c.lock);
    total += c.inUse;
  }
  return total;
}

}  // namespace engine
