#pragma once
// Draws a scene into an SDL_Renderer: the letterbox, the 3D world through the main camera, then the
// interface of every canvas (lowest sorting order first, each tree parent before children), then the
// screen-space particle effects over it all.
//
// The interface is drawn at the target's own pixels (not through a logical size), so text and
// pictures are rasterised at the size they appear, sharp at any window size.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Scene;

#ifndef CHESTFALL_PICTURES_DIR
#define CHESTFALL_PICTURES_DIR "pictures"
#endif

// The camera's view, its viewport taken in a target of width × height pixels.
WorldView viewOf(const Camera& camera, int width, int height);

class Renderer {
 public:
  struct Stats {
    size_t widgets = 0;    // images and labels drawn
    size_t triangles = 0;  // world triangles drawn
  };

  explicit Renderer(SDL_Renderer* renderer, std::string picturesFolder = CHESTFALL_PICTURES_DIR);

  // Drawn where a picture file is missing, so the gap shows.
  static constexpr Color kMissingPicture = hexColor(0xd04fd0);

  Backdrop backdrop;
  // Paint the camera's viewport with the sky before the world (off: what is below shows through).
  bool sky = true;

  // One frame into the renderer's current target of width × height pixels. The scene's interface
  // and cameras should already know that size (the window or screenshot() tells them).
  void drawFrame(Scene& scene, int width, int height);
  void drawWorld(Scene& scene, int width, int height);
  void drawInterface(Scene& scene, int width, int height);
  // Frees cached labels and pictures not drawn lately; drawFrame calls it.
  void endFrame();

  const Stats& stats() const { return stats_; }
  SDL_Renderer* sdl() const { return renderer_; }
  TextCache& text() { return text_; }
  PictureCache& pictures() { return pictures_; }
  WorldRenderer& world() { return world_; }

 private:
  struct Clip {
    bool on;
    SDL_Rect rect;
  };
  void drawNode(GameObject& go, const Canvas& canvas, float alpha, int height);
  void drawImage(const class Image& image, const SDL_FRect& r, float alpha, float scale);
  void drawText(const class Text& text, const SDL_FRect& r, float alpha, float scale);
  void pushClip(const SDL_FRect& r);
  void popClip();

  SDL_Renderer* renderer_;
  Painter painter_;
  TextCache text_;
  PictureCache pictures_;
  WorldRenderer world_;
  std::vector<Clip> clips_;
  std::vector<SDL_Vertex> screenEffectVertices_;
  Stats stats_;
};

// Draws the scene at width × height on the software renderer and writes a PNG. The interface and
// cameras are laid out for that size during the call and given their old size back after. Needs no
// display. Returns false (and logs why) when the file cannot be written.
bool screenshot(Scene& scene, int width, int height, const std::string& path, const Backdrop& backdrop = {});

}  // namespace engine
