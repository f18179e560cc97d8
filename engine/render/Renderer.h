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
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Scene;
class UiSystem;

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
    // Pictures copied at a size other than their texture's: the software renderer's slow path.
    size_t stretchedPictures = 0;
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
  // drawFrame in two halves. prepareFrame walks the scene for what the frame shows and sums it up in
  // a number: frames with equal numbers look the same, so a window may skip drawing the second.
  // With a world in view, the scene's game time counts as part of it (the world moves with it).
  uint64_t prepareFrame(Scene& scene, int width, int height);
  // Draws what prepareFrame found; nothing in the scene may change in between.
  void drawPrepared(Scene& scene, int width, int height);
  // False when the last frame drew a picture at a stand-in size: the next frame differs from it
  // even when the scene does not.
  bool lastFrameComplete() const { return lastFrameComplete_; }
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
  // One step of the interface's drawing, in order.
  struct Item {
    enum class Kind : uint8_t { Image, Text, PushClip, PopClip } kind;
    SDL_FRect rect;
    float alpha = 1, scale = 1;
    const class Image* image = nullptr;
    const class Text* text = nullptr;
  };
  void collectInterface(Scene& scene, int height);
  void paintItems();
  void collectNode(const UiSystem& ui, GameObject& go, const Canvas& canvas, float alpha, int height);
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
  std::vector<Item> items_;
  std::vector<Canvas*> canvases_;
  std::vector<SDL_Vertex> screenEffectVertices_;
  Stats stats_;
  bool lastFrameComplete_ = true;
};

// Draws the scene at width × height on the software renderer and writes a PNG. The interface and
// cameras are laid out for that size during the call and given their old size back after. Needs no
// display. Returns false (and logs why) when the file cannot be written.
bool screenshot(Scene& scene, int width, int height, const std::string& path, const Backdrop& backdrop = {});

}  // namespace engine
