/*
 * Renders into memory so that drawing tests can look at the resulting pixels. SoftwareTarget pairs
 * a surface with a renderer that draws into it: a test hands the renderer to the code it checks,
 * then reads single pixels or counts those that pass a predicate. near() compares a pixel read
 * this way with an engine colour.
 */
#pragma once
// A software renderer on an RGBA surface, with pixel reads for drawing tests.
#include <SDL.h>

#include <cmath>
#include <functional>

#include "engine/ui/Color.h"

// Colours the drawing tests paint with, far enough apart to tell in a pixel.
namespace colours {
inline constexpr engine::Color kGold = engine::hexColor(0xf6c445);
inline constexpr engine::Color kRed = engine::hexColor(0xe0524a);
inline constexpr engine::Color kGreen = engine::hexColor(0x6cc070);
inline constexpr engine::Color kBlue = engine::hexColor(0x4a9fe0);
inline constexpr engine::Color kPanel = engine::hexColor(0x24424f);
inline constexpr engine::Color kText = engine::hexColor(0xfdf4e3);
inline constexpr engine::Color kLetterbox = engine::hexColor(0x10151c);
}  // namespace colours

struct SoftwareTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;

  SoftwareTarget(int w, int h, SDL_Color clear = {0, 0, 0, 255}) {
    // RGBA32 fixes the byte order in memory whatever the machine's endianness; pixel() relies on
    // it to read R, G, B, A in turn.
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  ~SoftwareTarget() {
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Color pixel(int x, int y) const {
    // Rows are pitch bytes apart, which may be more than w * 4. Nothing checks the range here: x
    // and y must lie on the surface, which count() ensures by clamping.
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels in [x0, x1) × [y0, y1) that satisfy the test.
  int count(int x0, int y0, int x1, int y1, const std::function<bool(SDL_Color)>& test) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, surface->h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, surface->w); ++x) n += test(pixel(x, y));
    return n;
  }
  int countAll(const std::function<bool(SDL_Color)>& test) const { return count(0, 0, surface->w, surface->h, test); }
};

inline bool near(SDL_Color p, engine::Color c, int tolerance = 3) {
  // Scales a 0 to 1 channel to a byte, so 0.5 becomes 128. Alpha is not compared.
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
         std::abs(p.b - ch(c.b)) <= tolerance;
}
