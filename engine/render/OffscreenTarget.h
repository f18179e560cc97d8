#pragma once
// A software renderer drawing into memory (screenshots, benchmarks), its rows starting on 64-byte
// boundaries: SDL's fills and copies run their fast paths only on aligned rows, and SDL pads a row
// to 4 bytes only (a 1170-pixel-wide target cost 1.4 times more per pixel than a 1080-pixel one).
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace engine {

class OffscreenTarget {
 public:
  // RGBA pixels; check ok() (the size must be 1..8192 each way).
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Free {
    void operator()(void* p) const;
  };
  std::unique_ptr<void, Free> pixels_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
