#pragma once
// Storage for the many small objects a scene makes and drops every frame (game objects, components,
// their lifetime tokens). Blocks come in size classes of 16 bytes; a class hands out slots from chunks it
// keeps, so objects of one kind sit next to each other, and a freed slot goes to the next object of that
// size. Chunks are never given back: memory stays at the peak of what was alive at once.
//
// Under AddressSanitizer everything goes to the global allocator instead, so a use after removal is
// still caught.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

class BlockPool {
 public:
  static constexpr size_t kGrain = 16;
  static constexpr size_t kLargest = 1024;  // bigger blocks go to the global allocator
  static constexpr size_t kChunkBytes = 64 * 1024;

  BlockPool() = default;
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* allocate(size_t bytes);
  void release(void* p, size_t bytes) noexcept;

  // Bytes of chunks held, and blocks handed out and not yet released (pooled sizes only).
  size_t reservedBytes() const;
  size_t blocksInUse() const;

  // The one the engine's objects use; it lives until the process ends.
  static BlockPool& shared();

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    mutable std::mutex lock;  // scenes live on one thread each, but tests may run several
    FreeBlock* free = nullptr;
    char* fresh = nullptr;  // the newest chunk's untouched part
    char* freshEnd = nullptr;
    size_t inUse = 0;
    std::vector<void*> chunks;
  };
  static constexpr size_t kClasses = kLargest / kGrain;
  SizeClass classes_[kClasses];
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooledStorage = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooledStorage = false;
#else
inline constexpr bool kPooledStorage = true;
#endif
#else
inline constexpr bool kPooledStorage = true;
#endif

// clang leaves the global sized delete undeclared unless asked for (-fsized-deallocation).
inline void globalDelete(void* p, [[maybe_unused]] size_t bytes) noexcept {
#if defined(__cpp_sized_deallocation)
  ::operator delete(p, bytes);
#else
  ::operator delete(p);
#endif
}
inline void globalDelete(void* p, [[maybe_unused]] size_t bytes, std::align_val_t a) noexcept {
#if defined(__cpp_sized_deallocation)
  ::operator delete(p, bytes, a);
#else
  ::operator delete(p, a);
#endif
}

inline void* pooledNew(size_t bytes) {
  if constexpr (kPooledStorage)
    return BlockPool::shared().allocate(bytes);
  else
    return ::operator new(bytes);
}
inline void pooledDelete(void* p, size_t bytes) noexcept {
  if constexpr (kPooledStorage)
    BlockPool::shared().release(p, bytes);
  else
    globalDelete(p, bytes);
}

// Class-specific allocation for a base with a virtual destructor: sized delete gets the size of the
// object actually made. Over-aligned types keep the global aligned allocator.
#define ENGINE_POOLED_STORAGE                                                                          \
  static void* operator new(size_t bytes) { return ::engine::pooledNew(bytes); }                      \
  static void operator delete(void* p, size_t bytes) noexcept { ::engine::pooledDelete(p, bytes); }    \
  static void* operator new(size_t bytes, std::align_val_t a) { return ::operator new(bytes, a); }    \
  static void operator delete(void* p, size_t bytes, std::align_val_t a) noexcept {                   \
    ::engine::globalDelete(p, bytes, a);                                                               \
  }

}  // namespace engine
