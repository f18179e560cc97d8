#pragma once
// The root of an interface tree: maps the screen onto a fixed reference resolution.
//
// Canvas units are reference pixels: with the default 1080×1920 reference and Letterbox, the canvas is
// always 1080×1920 units whatever the screen, x to the right and y upwards from the bottom-left corner.
// Screen pixels also count from the bottom-left corner with y upwards (the window flips SDL's y once,
// when it feeds the input model, and the renderer flips back when it draws).
//
// Put the Canvas on a root object; it owns that object's RectTransform (bottom-left pivot at the
// origin, the canvas size), so children's transform positions are canvas positions.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas : public Component {
 public:
  enum class ScaleMode {
    Letterbox,    // the whole reference area fits the screen, centred; bars where the aspect differs
    MatchWidth,   // the reference width fills the screen; the canvas height follows the screen
    MatchHeight,  // the reference height fills the screen; the canvas width follows the screen
  };

  Vec2 referenceResolution() const { return reference_; }
  void setReferenceResolution(Vec2 r);
  ScaleMode scaleMode() const { return mode_; }
  void setScaleMode(ScaleMode m);
  Vec2 screenSize() const { return screen_; }
  // The interface system passes the window's size to every canvas; a canvas starts with it.
  void setScreenSize(float width, float height);
  // Canvases with a higher order are drawn, and hit, above lower ones; equal orders by creation.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) {
    sortingOrder_ = order;
    noteSceneEdit();
  }

  // Screen pixels per canvas unit.
  float scaleFactor() const { return scale_; }
  // The canvas size in canvas units.
  Vec2 size() const { return size_; }
  // Where the canvas's bottom-left corner lies on the screen, in screen pixels.
  Vec2 screenOffset() const { return offset_; }
  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvas) const;

  void Awake() override;
  void OnDestroy() override;

  // Places the root rectangle; the interface system calls it before each layout pass.
  void applyLayout();

 private:
  void recompute();

  Vec2 reference_{1080, 1920};
  ScaleMode mode_ = ScaleMode::Letterbox;
  Vec2 screen_{1080, 1920};
  int sortingOrder_ = 0;
  float scale_ = 1;
  Vec2 size_{1080, 1920};
  Vec2 offset_{};
};

}  // namespace engine
