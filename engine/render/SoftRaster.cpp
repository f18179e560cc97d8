/*
 * Fills triangles on the CPU. rasterise() checks the surface, cuts the clip to its bounds and
 * takes the vertices in threes; triangle() turns each three into rows, and span() clips a row and
 * copies or blends its pixels. The Target built once per call carries the clip that keeps the
 * writes inside the surface.
 */
#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// std::ceil is a library call on the baseline x86-64 instruction set; this runs on every row.
inline int ceilInt(float x) {
  // The cast truncates toward zero, which is already the ceiling of a negative number: 2.3 gives 2
  // + 1, -2.3 gives -2 + 0.
  int i = static_cast<int>(x);
  return i + (static_cast<float>(i) < x);
}

struct Target {
  uint8_t* pixels;
  int pitch;
  const SDL_PixelFormat* format;
  int x0, y0, x1, y1;  // the clip, [x0, x1) × [y0, y1)
};

// `dst` toward `src` by alpha a (0..256), two channels a multiply: any 8-bit-a-channel layout.
inline uint32_t mix(uint32_t dst, uint32_t src, uint32_t a) {
  // The weights add up to 256, so a channel's sum is at most 65280 and cannot carry into its
  // neighbour. 200 over 100 at a = 129 gives 38500 >> 8 = 150.
  const uint32_t na = 256 - a;
  uint32_t rb = (((src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * na) >> 8) & 0x00FF00FFu;
  uint32_t ga = ((((src >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * na)) & 0xFF00FF00u;
  return rb | ga;
}

void span(const Target& t, int y, int xa, int xb, uint32_t colour, uint32_t alpha, bool blend) {
  xa = std::max(xa, t.x0);
  xb = std::min(xb, t.x1);
  if (xa >= xb) return;
  // The pitch is in bytes, so the row is found before the cast to 32-bit pixels.
  auto* row = reinterpret_cast<uint32_t*>(t.pixels + static_cast<ptrdiff_t>(y) * t.pitch) + xa;
  const int n = xb - xa;
  if (!blend) {
    std::fill_n(row, n, colour);
    return;
  }
  const uint32_t keep = t.format->Amask;  // the target's own alpha stays
  for (int i = 0; i < n; ++i) row[i] = (mix(row[i], colour, alpha) & ~keep) | (row[i] & keep);
}

void triangle(const Target& t, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, uint32_t colour, uint32_t alpha, bool blend) {
  // The three swaps leave a.y <= b.y <= c.y, which the row range and the slopes below rely on.
  if (a.y > b.y) std::swap(a, b);
  if (a.y > c.y) std::swap(a, c);
  if (b.y > c.y) std::swap(b, c);
  if (c.y - a.y < 1e-6f) return;
  // Rows whose centre (y + 0.5) lies in [a.y, c.y).
  const int yStart = std::max(t.y0, ceilInt(std::max(a.y, -1e6f) - 0.5f));
  const int yEnd = std::min(t.y1, ceilInt(std::min(c.y, 1e6f) - 0.5f));
  const float longSlope = (c.x - a.x) / (c.y - a.y);
  // With a flat top (b.y == a.y) the floor avoids a division by zero; the slope then goes unused,
  // as no row centre lies above b.y. A flat bottom does the same for lowerSlope.
  const float upperSlope = (b.x - a.x) / std::max(b.y - a.y, 1e-6f);
  const float lowerSlope = (c.x - b.x) / std::max(c.y - b.y, 1e-6f);
  for (int y = yStart; y < yEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    float xl = a.x + (yc - a.y) * longSlope;
    float xr = yc < b.y ? a.x + (yc - a.y) * upperSlope : b.x + (yc - b.y) * lowerSlope;
    if (xl > xr) std::swap(xl, xr);
    // Pixels whose centre (x + 0.5) lies in [xl, xr).
    span(t, y, ceilInt(xl - 0.5f), ceilInt(xr - 0.5f), colour, alpha, blend);
  }
}

}  // namespace

bool canRasterise(const SDL_Surface* target) {
  return target && target->format && target->format->BytesPerPixel == 4 && target->pixels;
}

void rasterise(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* v, size_t count, bool blend) {
  if (!canRasterise(target)) return;
  Target t{static_cast<uint8_t*>(target->pixels), target->pitch, target->format,
           std::max(clip.x, 0), std::max(clip.y, 0), std::min(clip.x + clip.w, target->w),
           std::min(clip.y + clip.h, target->h)};
  if (t.x0 >= t.x1 || t.y0 >= t.y1) return;
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  for (size_t i = 0; i + 2 < count; i += 3) {
    const SDL_Color& c = v[i].color;
    // Only blending may skip a clear triangle; a copy ignores alpha and writes the colour.
    if (blend && c.a == 0) continue;
    const uint32_t colour = SDL_MapRGBA(target->format, c.r, c.g, c.b, 255);
    const uint32_t alpha = c.a + (c.a >> 7);  // 0..256
    triangle(t, v[i].position, v[i + 1].position, v[i + 2].position, colour, alpha, blend && c.a < 255);
  }
  if (locked) SDL_UnlockSurface(target);
}

}  // namespace engine
