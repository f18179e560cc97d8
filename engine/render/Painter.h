#pragma once
// Flat 2D drawing on an SDL_Renderer in target pixels (top-left origin, y down): filled, rounded and
// partly filled rectangles, plain or with a texture, all through SDL_RenderGeometry.
#include <SDL.h>

#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/Image.h"

namespace engine {

struct FillSpec {
  Image::FillMethod method = Image::FillMethod::None;
  float amount = 1;
  int origin = 0;
  bool clockwise = true;
};

SDL_Color toSdl(Color c);

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

  SDL_Renderer* renderer() const { return renderer_; }

  void fillRect(const SDL_FRect& r, Color color);
  // The rectangle (or the part the fill leaves), tinted by `color`; a texture is stretched over the
  // whole rectangle and cut where the fill ends. Corners are rounded only for untextured, unfilled or
  // linearly filled shapes.
  void drawShape(const SDL_FRect& r, Color color, SDL_Texture* texture = nullptr, float cornerRadius = 0,
                 const FillSpec& fill = {});
  // A texture at its place, tinted.
  void drawTexture(SDL_Texture* texture, const SDL_FRect& r, Color color);

  // Vertices drawn so far, for the benchmark's figures.
  size_t vertexCount() const { return vertexCount_; }

 private:
  void emitFan(const SDL_FRect& full, SDL_Texture* texture, SDL_Color color, float cx, float cy);

  SDL_Renderer* renderer_;
  std::vector<SDL_FPoint> outline_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  size_t vertexCount_ = 0;
};

}  // namespace engine
