/*
 * Draws tinted rectangles, textures, rounded boxes and partial fills through an SDL renderer. The
 * public calls end in drawShape, which picks the cheapest route: a radial fill becomes a triangle
 * fan, a texture a cropped copy, and a plain colour a fill with fans added for round corners. The
 * outline, vertex and index buffers are members that each shape clears and refills, so one shape
 * must be submitted before the next is built.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Clamping first keeps the cast within a byte; 0.5 gives 127.5, which rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The point where a ray from the rectangle's centre at `angle` (y down) leaves the rectangle.
SDL_FPoint boundaryPoint(const SDL_FRect& r, float angle) {
  float hw = r.w * 0.5f, hh = r.h * 0.5f;
  float dx = std::cos(angle), dy = std::sin(angle);
  // Distance along the ray to the vertical sides, with a huge value when the ray runs parallel to
  // them. The nearer side wins: in a 200 by 100 rectangle, angle 0 gives 100 against 1e30, the
  // middle of the right edge.
  float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {r.x + hw + dx * t, r.y + hh + dy * t};
}

// Restores the previous blend mode on every return path, so a fill doesn't change how later
// drawing blends.
struct BlendScope {
  SDL_Renderer* r;
  SDL_BlendMode old = SDL_BLENDMODE_BLEND;
  BlendScope(SDL_Renderer* renderer, SDL_BlendMode mode) : r(renderer) {
    SDL_GetRenderDrawBlendMode(r, &old);
    SDL_SetRenderDrawBlendMode(r, mode);
  }
  ~BlendScope() { SDL_SetRenderDrawBlendMode(r, old); }
};

}  // namespace

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

void Painter::fillRect(const SDL_FRect& r, Color color) { drawShape(r, color); }

void Painter::drawTexture(SDL_Texture* texture, const SDL_FRect& r, Color color) {
  drawShape(r, color, texture);
}

void Painter::drawShape(const SDL_FRect& full, Color color, SDL_Texture* texture, float cornerRadius,
                        const FillSpec& fill) {
  if (full.w <= 0 || full.h <= 0 || color.a <= 0) return;
  float amount = std::clamp(fill.amount, 0.f, 1.f);
  if (fill.method != Image::FillMethod::None && amount <= 0) return;
  SDL_Color c = toSdl(color);
  outline_.clear();

  // A full radial fill falls through to the quicker rectangle routes below.
  if (fill.method == Image::FillMethod::Radial360 && amount < 1) {
    // Start side: 0 bottom, 1 right, 2 top, 3 left; clockwise on screen is increasing angle (y down).
    static constexpr float kStart[4] = {kPi * 0.5f, 0, -kPi * 0.5f, kPi};
    // The double remainder also maps negative origins into 0..3, since % keeps the sign: -1
    // becomes 3.
    float start = kStart[((fill.origin % 4) + 4) % 4];
    float sweep = amount * 2 * kPi * (fill.clockwise ? 1.f : -1.f);
    float hw = full.w * 0.5f, hh = full.h * 0.5f;
    float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    std::vector<float> angles{start};
    // Corners inside the sweep, so the straight edges between them are exact.
    std::vector<float> inside;
    // Each corner's angle is brought to within one turn after the start in the sweep's direction,
    // then kept if the sweep passes it. For a square filled half way clockwise from the bottom,
    // the corners lie 45, 135, 225 and 315 degrees on; the first two are under 180, so the left
    // half is drawn.
    for (float a : corners) {
      float rel = a - start;
      if (fill.clockwise) {
        while (rel <= 0) rel += 2 * kPi;
        while (rel > 2 * kPi) rel -= 2 * kPi;
        if (rel < sweep) inside.push_back(start + rel);
      } else {
        while (rel >= 0) rel -= 2 * kPi;
        while (rel < -2 * kPi) rel += 2 * kPi;
        if (rel > sweep) inside.push_back(start + rel);
      }
    }
    // The fan needs its points in sweep order, which is descending when counterclockwise.
    std::sort(inside.begin(), inside.end());
    if (!fill.clockwise) std::reverse(inside.begin(), inside.end());
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(start + sweep);
    for (float a : angles) outline_.push_back(boundaryPoint(full, a));
    emitFan(full, texture, c, full.x + hw, full.y + hh);
    return;
  }

  SDL_FRect r = full;
  SDL_FRect src{0, 0, 1, 1};  // the part of the texture shown, as fractions
  if (fill.method == Image::FillMethod::Horizontal && amount < 1) {
    r.w = full.w * amount;
    src.w = amount;
    // Moves rectangle and source together, so the picture is uncovered rather than shifted: at 0.3
    // of a width of 100, both begin 70 percent along.
    if (fill.origin == 1) {
      r.x = full.x + full.w - r.w;
      src.x = 1 - amount;
    }
  } else if (fill.method == Image::FillMethod::Vertical && amount < 1) {
    r.h = full.h * amount;
    src.h = amount;
    if (fill.origin != 1) {  // from the bottom
      r.y = full.y + full.h - r.h;
      src.y = 1 - amount;
    }
  }

  // Rectangles and copies take the software renderer's fast paths; only corners need triangles.
  if (texture) {
    // Starting at 1 avoids a division by zero below if the query fails.
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect s{static_cast<int>(std::lround(src.x * tw)), static_cast<int>(std::lround(src.y * th)),
               std::max(1, static_cast<int>(std::lround(src.w * tw))), std::max(1, static_cast<int>(std::lround(src.h * th)))};
    // The cut follows the texture's whole pixels, so a texture drawn at its own size stays unscaled.
    r = {full.x + full.w * s.x / tw, full.y + full.h * s.y / th, full.w * s.w / tw, full.h * s.h / th};
    // The tint is state of the texture itself, so it is set before each copy.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(renderer_, texture, &s, &r);
    vertexCount_ += 4;
    return;
  }
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // The software renderer blends every pixel of a fill in blend mode, even an opaque one.
  BlendScope blend(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Limited by the filled part, not the full box: a bar 100 wide filled to 0.1 is 10 wide, so its
  // radius is at most 5.
  float radius = std::min({cornerRadius, r.w * 0.5f, r.h * 0.5f});
  if (radius < 0.5f) {
    SDL_RenderFillRectF(renderer_, &r);
    vertexCount_ += 4;
    return;
  }
  radius = std::round(radius);
  // A full-height middle column and two side columns between the corners. They don't overlap, so a
  // translucent colour is not blended twice there.
  const SDL_FRect parts[3] = {{r.x + radius, r.y, r.w - 2 * radius, r.h},
                              {r.x, r.y + radius, radius, r.h - 2 * radius},
                              {r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}};
  for (const SDL_FRect& part : parts)
    if (part.w > 0 && part.h > 0) SDL_RenderFillRectF(renderer_, &part);
  vertices_.clear();
  indices_.clear();
  // Segments per corner grow with the radius: 3 below 12 pixels, 8 at 24, and 12 from 36 up.
  int steps = std::clamp(static_cast<int>(radius / 3), 3, 12);
  const SDL_FPoint centres[4] = {{r.x + r.w - radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + radius}};
  // Goes clockwise from the top right, so centres must keep that order to match the quarter turn
  // starting at a0.
  for (int corner = 0; corner < 4; ++corner) {
    // Indices count from this corner's own centre vertex; with 3 steps a corner adds 5 vertices,
    // so the second starts at 5.
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back({centres[corner], c, {0, 0}});
    float a0 = -kPi * 0.5f + corner * kPi * 0.5f;
    for (int i = 0; i <= steps; ++i) {
      float a = a0 + (kPi * 0.5f) * i / steps;
      vertices_.push_back({{centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius}, c, {0, 0}});
      // Rim point i is stored at base + i + 1, so each triangle joins the centre to the previous
      // and the current rim point.
      if (i > 0) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
      }
    }
  }
  vertexCount_ += vertices_.size();
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

// Turns outline_ into triangles around (cx, cy). Texture coordinates come from each point's place
// in the full rectangle, so a partial sweep cuts the picture without squeezing it.
void Painter::emitFan(const SDL_FRect& full, SDL_Texture* texture, SDL_Color color, float cx, float cy) {
  if (outline_.size() < 2) return;
  vertices_.clear();
  indices_.clear();
  auto vertex = [&](float x, float y) {
    SDL_Vertex v;
    v.position = {x, y};
    v.color = color;
    v.tex_coord = {(x - full.x) / full.w, (y - full.y) / full.h};
    vertices_.push_back(v);
  };
  vertex(cx, cy);
  for (const SDL_FPoint& p : outline_) vertex(p.x, p.y);
  // The outline is open (a radial sweep) unless its last point repeats the first.
  int n = static_cast<int>(outline_.size());
  // Vertex 0 is the centre and the outline follows from 1, so n points give n - 1 triangles: the
  // half-filled square has 4 points and 3 triangles.
  for (int i = 1; i < n; ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  vertexCount_ += vertices_.size();
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

}  // namespace engine
