/*
 * Builds a pixel block, an SDL surface over it and a software renderer on top, each step only if
 * the one before succeeded.
 */
#include "engine/render/OffscreenTarget.h"

#include <cstdlib>

namespace engine {

namespace {
constexpr int kRowAlignment = 64;
}

void OffscreenTarget::Free::operator()(void* p) const { std::free(p); }

OffscreenTarget::OffscreenTarget(int width, int height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return;
  // Rounds up to whole 64-byte units: 1170 pixels take 4680 bytes, so the pitch is 4736.
  const int pitch = (width * 4 + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  pixels_.reset(std::aligned_alloc(kRowAlignment, static_cast<size_t>(pitch) * height));
  if (!pixels_) return;
  surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), width, height, 32, pitch, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer goes before its surface, and pixels_ outlives both.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
